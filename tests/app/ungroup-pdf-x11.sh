#!/bin/sh
# Ungroup PDF in the real program on the X11 platform, driven by xdotool as a user drives it: a
# drawing holding one placed PDF page (made by the converter from a PDF that rsvg-convert wrote:
# a filled and stroked rectangle, a circle, "Velloran drawing" in DejaVu Sans, a picture and an
# axial shading) is opened, the page selected with a click and Format > Images > Ungroup PDF
# chosen. The canvas shows the same (screen grabs before and after agree at points inside each
# shape and in the text's ink), Ctrl+S writes one group of a rectangle, a circle, one text area, an
# image and a gradient-filled path, and Edit > Undo brings the placed page back (saved again).
# Run under xvfb-run with the program, the PDF and screen-probe.
set -u
program="$1"
pdf="$2"
probe="$3"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

# The drawing: the converter reads the PDF as a drawing of placed pages.
mkdir -p "$work/in"
"$program" -C -t vlojson -o "$work/in" "$pdf" >"$work/convert.log" 2>&1 || { fail "the converter does not read the PDF: $(cat "$work/convert.log")"; exit 1; }
source="$work/placed-page.vlojson"
mv "$work"/in/*.vlojson "$source" || { fail "the converter wrote no drawing"; exit 1; }

# The page in a grab, found by the rectangle's blue fill: prints the page's screen origin and the
# zoom (pixels a point), "OX OY Z".
cat >"$work/page.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
def blue(x, y):
    p = pixel(x, y)
    return p is not None and abs(p[0] - 48) < 12 and abs(p[1] - 128) < 12 and p[2] > 235
# Pixels of the fill whose neighbours eight pixels away are of it too: the rectangle's inside, not
# the blue of a toolbar icon.
xs, ys = [], []
for y in range(wy + 8, wy + wh - 8, 2):
    for x in range(wx + 8, wx + ww - 8, 2):
        if blue(x, y) and blue(x - 8, y) and blue(x + 8, y) and blue(x, y - 8) and blue(x, y + 8):
            xs.append(x)
            ys.append(y)
if len(xs) < 50:
    sys.exit("no blue rectangle in the window")
x0, x1, y0 = min(xs) - 8, max(xs) + 8, min(ys) - 8
while blue(x0 - 1, y0 + 10):
    x0 -= 1
while blue(x1 + 1, y0 + 10):
    x1 += 1
while blue(x0 + 10, y0 - 1):
    y0 -= 1
# The fill inside the stroke: 15 + 1.125 to 105 - 1.125 points across.
z = (x1 + 1 - x0) / 87.75
print(round(x0 - 16.125 * z), round(y0 - 16.125 * z), z)
PY

# Pixels at page points "X,Y" (in points) of a grab: printed "R,G,B" each; with "ink X0 Y0 X1 Y1"
# the count of dark pixels in that page rectangle.
cat >"$work/sample.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
ox, oy, z = int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
at = lambda x, y: (round(ox + x * z), round(oy + y * z))
if sys.argv[6] == "ink":
    x0, y0, x1, y1 = map(float, sys.argv[7:11])
    (a, b), (c, d) = at(x0, y0), at(x1, y1)
    print(sum(1 for y in range(b, d) for x in range(a, c) if pixel(x, y) and sum(pixel(x, y)) < 3 * 128))
else:
    print(" ".join(",".join(map(str, pixel(*at(*map(float, p.split(","))))) or (0, 0, 0)) for p in sys.argv[6:]))
PY

# Inside the rectangle, the circle, the shading's two ends and two quadrants of the picture.
points="60,41 187,45 30,169 150,169 225,150 255,150"
# The text's ink, clear of the selection handles on the group's left edge.
ink_box="24 96 173 117"

# What a saved drawing holds: its graphics' classes, a group's members in brackets, and "+gradient"
# after a member filled with a PDF shading's gradient.
cat >"$work/classes.py" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
# The gradient fills of the archive store, by the index a graphic names: bin + 16 x position.
fills = {}
for store in document.get("ArchiveMatchStore", {}).get("Archive_Stores", []):
    if store.get("Class_Store") == "CLVGradientFill":
        for entry in store.get("Match_Hashes", []):
            for position, fill in enumerate(entry["BinMatches"]):
                fills[int(entry["BinIndex"]) + 16 * position] = fill
def shaded(graphic):
    # "GradinetFill" as the format spells it: in place, or an index into the store.
    value = graphic.get("GradinetFill", graphic.get("GradientStoreIndex"))
    fill = fills.get(int(value)) if isinstance(value, str) and value.lstrip("-").isdigit() else value
    return isinstance(fill, dict) and "FunctionPDFShade" in fill
def describe(graphic):
    text = graphic["Class"] + ("+gradient" if shaded(graphic) else "")
    members = graphic.get("GroupGraphics")
    if members is not None:
        text += "[" + " ".join(describe(m) for m in members) + "]"
    return text
print(" ".join(describe(g) for layer in document["CLVLayersList"] for g in layer["GraphicsList"]))
PY

grab() { xwd -root -silent >"$work/$1.xwd"; [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/$1.xwd" "$VELLORAN_GRAB_DIR/ungroup-pdf-$1.xwd"; return 0; }

near() {
    python3 -c "
import sys
a = [[int(v) for v in p.split(',')] for p in '$1'.split()]
b = [[int(v) for v in p.split(',')] for p in '$2'.split()]
sys.exit(0 if len(a) == len(b) and all(abs(x - y) <= 40 for p, q in zip(a, b) for x, y in zip(p, q)) else 1)"
}

"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "$(basename "$source")") || { fail "no drawing window: $(cat "$work/run.log")"; exit 1; }
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4

grab before
found=$(python3 "$work/page.py" "$probe" "$work/before.xwd" "$wx" "$wy" "$ww" "$wh" 2>&1) || { fail "before: $found"; exit 1; }
set -- $found
ox=$1 oy=$2 z=$3
echo "page at $ox $oy, zoom $z"
before=$(python3 "$work/sample.py" "$probe" "$work/before.xwd" "$ox" "$oy" "$z" $points)
ink_before=$(python3 "$work/sample.py" "$probe" "$work/before.xwd" "$ox" "$oy" "$z" ink $ink_box)
echo "before: $before; text ink $ink_before"

# The placed page selected with a click on the rectangle, then Format > Images > Ungroup PDF.
xdotool mousemove $(python3 -c "print(round($ox + 60 * $z), round($oy + 41 * $z))") click 1
settle
choose_images_item 4 || exit 1
xdotool mousemove $((wx + ww - 40)) $((wy + wh - 40))
settle
grab after
after=$(python3 "$work/sample.py" "$probe" "$work/after.xwd" "$ox" "$oy" "$z" $points)
ink_after=$(python3 "$work/sample.py" "$probe" "$work/after.xwd" "$ox" "$oy" "$z" ink $ink_box)
echo "after: $after; text ink $ink_after"
near "$before" "$after" || fail "the converted page does not show as the placed page did: $before / $after"
python3 -c "import sys; b, a = int(sys.argv[1]), int(sys.argv[2]); sys.exit(0 if b > 100 and abs(a - b) <= b * 0.35 else 1)" \
    "$ink_before" "${ink_after:-0}" || fail "the text's ink differs: $ink_before pixels before, ${ink_after:-none} after"

save_drawing
[ -n "${VELLORAN_GRAB_DIR:-}" ] && cp "$source" "$VELLORAN_GRAB_DIR/ungroup-pdf-saved.vlojson"
classes=$(python3 "$work/classes.py" "$source") || fail "the saved drawing does not read"
echo "saved: $classes"
case "$classes" in
    "CLVGroup[CLVRectangle CLVCircle CLVTextArea CLVImage "*"+gradient]") ;;
    *) fail "the saved drawing is not one group of a rectangle, a circle, a text area, an image and a gradient-filled path: $classes" ;;
esac

# Edit > Undo Ungroup PDF.
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
classes=$(python3 "$work/classes.py" "$source") || fail "the drawing saved after Undo does not read"
echo "after undo: $classes"
[ "$classes" = "CLVPDFImage" ] || fail "Undo does not bring the placed page back: $classes"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
[ "$failures" -eq 0 ] && echo "Ungroup PDF: all checks passed"
exit "$failures"
