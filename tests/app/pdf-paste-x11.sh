#!/bin/sh
# A PDF another process (xclip) put on the clipboard, pasted into an empty drawing with Ctrl+V in
# the real program on the X11 platform: its two pages arrive as two placed PDF pages, are saved
# with Ctrl+S, the second one page tile below the first; `velloran -C -t png` of the saved
# drawing shows the first page's red rectangle in place, and so does the thumbnailer's picture.
# Run under xvfb-run with the program, the empty drawing and the two-page PDF.
set -u
program="$1"
empty="$2"
pdf="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
cp "$empty" "$work/target.vlojson"
chmod 600 "$work/target.vlojson"

"$program" -platform xcb "$work/target.vlojson" >"$work/out" 2>"$work/err" &
pid=$!
target=$(window_named "target.vlojson") || { echo "FAIL: no window"; cat "$work/err"; kill "$pid"; exit 1; }
xdotool windowsize "$target" 900 700 windowmove "$target" 0 0
settle
xclip -selection clipboard -t application/pdf -i "$pdf" &
xclip_pid=$!
settle
xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus "$target"
settle
xdotool key --clearmodifiers ctrl+v
settle
kill "$xclip_pid" 2>/dev/null
xdotool key --clearmodifiers ctrl+s
settle
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

python3 - "$work/target.vlojson" <<'PY' || fail "the saved drawing does not hold the two pages"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
graphics = [g for layer in layers for g in layer.get("GraphicsList", [])]
print([(g.get("Class"), g.get("PageNumber")) for g in graphics])
assert [g.get("Class") for g in graphics] == ["CLVPDFImage", "CLVPDFImage"]
assert [g.get("PageNumber") for g in graphics] == ["0", "1"]
first, second = ([float(g[k]) for k in ("XImagePoint", "YImagePoint")] for g in graphics)
assert first[0] == second[0] and second[1] - first[1] >= 100, "page 2 is not on the tile below"
PY

mkdir -p "$work/png"
env -u DISPLAY "$program" -C -t png -o "$work/png" "$work/target.vlojson" >"$work/convert.log" 2>&1 \
    || fail "the converter refused the drawing: $(cat "$work/convert.log")"
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work/png/target.png" <<'PY' || fail "the PNG does not show the pages"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixels = probe.read_png(sys.argv[1])
def extent(test):
    xs, ys = [], []
    for y in range(height):
        for x in range(width):
            if test(pixels(x, y)):
                xs.append(x); ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None
red = extent(lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60)
print("picture", width, height, "red", red)
assert red, "the first page is missing"
# The red rectangle is 100 by 60 points, 20 points in from the 200 by 100 page's top-left corner.
scale = (red[2] - red[0]) / 100
assert abs((red[3] - red[1]) - 60 * scale) <= 2, "the red rectangle's proportions"
assert abs(red[1] - 20 * scale) <= 2 and abs(red[0] - 20 * scale) <= 2, "the red rectangle's place"
PY

# The desktop's thumbnailer draws the page where it lies on the drawing's first page.
env -u DISPLAY "$program" --thumbnail 256 "$work/target.vlojson" "$work/thumb.png" >"$work/thumb.log" 2>&1 \
    || fail "no thumbnail: $(cat "$work/thumb.log")"
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work/thumb.png" <<'PY' || fail "the thumbnail does not show the page"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixels = probe.read_png(sys.argv[1])
red = sum(1 for y in range(height) for x in range(width) if pixels(x, y)[0] > 200 and pixels(x, y)[1] < 60 and pixels(x, y)[2] < 60)
print("thumbnail", width, height, "red pixels", red)
assert red > 50
PY

if [ "$failures" -ne 0 ]; then
    cat "$work/err"
    echo "work folder: $work"
    exit 1
fi
rm -rf "$work"
echo "a pasted PDF saved and converted: ok"
