#!/bin/sh
# Pictures opened as drawings in the real program on the X11 platform, driven by xdotool as a user
# drives it: a PNG with alpha recorded at 300 dpi (600 x 300 pixels) and a TIFF whose rows are
# recorded bottom-up (orientation 4, 400 x 200), both made by another program's writer. Each
# window holds one image graphic of its pixel size in points, shown upright (red top left, green
# top right, blue bottom left; the PNG's transparent quarter shows the white page, the TIFF's is
# yellow), checked by pixels in a screen grab. The image's bottom-right knob is dragged 100 points
# right, the drawing saved with Save As (Ctrl+Shift+S) as a native drawing and opened again: the
# same picture at the new size. The converter's JSON of the PNG holds the PNG's own bytes.
# Run under xvfb-run with the program, the two pictures and screen-probe.
set -u
program="$1"
png="$2"
tiff="$3"
probe="$4"
. "$(dirname "$0")/x11-script.sh"

# The screen rectangle "X0 Y0 X1 Y1" of the red quarter the grab shows inside the window (X Y W H),
# or nothing when there is none.
cat >"$work/quarters.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
kind = sys.argv[7]
def near(rgb, want):
    return rgb is not None and all(abs(a - b) <= 40 for a, b in zip(rgb, want))
RED, GREEN, BLUE, WHITE, YELLOW = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (255, 255, 0)
xs, ys = [], []
for y in range(wy, wy + wh, 2):
    for x in range(wx, wx + ww, 2):
        if near(pixel(x, y), RED):
            xs.append(x)
            ys.append(y)
if len(xs) < 100:
    sys.exit("no red quarter in the window")
x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
w, h = x1 - x0, y1 - y0
# The three other quarters, sampled at their middles.
checks = {"top right green": (x0 + w * 3 // 2, y0 + h // 2, GREEN),
          "bottom left blue": (x0 + w // 2, y0 + h * 3 // 2, BLUE),
          "bottom right " + ("white page" if kind == "png" else "yellow"):
              (x0 + w * 3 // 2, y0 + h * 3 // 2, WHITE if kind == "png" else YELLOW)}
bad = [name + " is " + str(pixel(x, y)) for name, (x, y, want) in checks.items() if not near(pixel(x, y), want)]
if bad:
    sys.exit("not upright: " + ", ".join(bad))
print(x0, y0, x1, y1)
PY

# The classes, bounds and stored bytes' length of a drawing's graphics, read by the converter.
cat >"$work/graphics.py" <<'PY'
import base64, json, re, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer["GraphicsList"]:
        numbers = [float(n) for n in re.findall(r"-?[0-9.]+", graphic.get("Bounds", ""))]
        print(graphic["Class"], " ".join("%g" % n for n in numbers))
PY
graphics_of() {
    out="$work/read-$(basename "$1")"
    rm -rf "$out"
    mkdir -p "$out"
    "$program" -C -t vlojson -o "$out" "$1" >/dev/null 2>&1 || return 1
    python3 "$work/graphics.py" "$out"/*.vlojson
}

# Opens a file beside the Tools palette and finds the picture: sets pid, window, wx wy ww wh and
# the red quarter's screen corners rx0 ry0 rx1 ry1.
open_and_find() {
    opened="$1" shown="$2"
    "$program" -platform xcb "$opened" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$opened")") || { fail "$opened: no drawing window"; kill "$pid"; return 1; }
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2 ww=$3 wh=$4
    xwd -root -silent >"$work/screen.xwd"
    quarter=$(python3 "$work/quarters.py" "$probe" "$work/screen.xwd" "$wx" "$wy" "$ww" "$wh" "$shown" 2>&1) ||
        { fail "$shown: $quarter"; return 1; }
    set -- $quarter
    rx0=$1 ry0=$2 rx1=$3 ry1=$4
}

close_program() {
    kill -TERM "$pid" 2>/dev/null
    wait_until 10 process_gone "$pid"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

for kind in png tiff; do
    if [ "$kind" = png ]; then picture="$png" pw=600 ph=300; else picture="$tiff" pw=400 ph=200; fi
    source="$work/picture.$( [ "$kind" = png ] && echo png || echo tif)"
    cp "$picture" "$source"

    # One image graphic of the picture's pixel size in points.
    set -- $(graphics_of "$source") || fail "$kind: the converter does not read the picture"
    [ "${1:-} ${4:-} ${5:-}" = "CLVImage $pw $ph" ] || fail "$kind: the drawing holds [$*], not one $pw x $ph image"

    open_and_find "$source" "$kind" || { close_program; continue; }
    echo "$kind: red quarter at $rx0 $ry0 $rx1 $ry1"
    # The red quarter is half the picture each way: the zoom, in pixels a point.
    zoom=$(python3 -c "print(($rx1 - $rx0) / ($pw / 2))")
    python3 -c "import sys; z = $zoom; h = ($ry1 - $ry0) / ($ph / 2); sys.exit(0 if abs(z - h) < 0.02 else 1)" ||
        fail "$kind: the picture shows out of proportion"

    # Select the image with a click on it, then drag its bottom-right knob 100 points right.
    xdotool mousemove $(((rx0 + rx1) / 2)) $(((ry0 + ry1) / 2)) click 1
    settle
    kx=$((rx0 + (rx1 - rx0) * 2 - 1))
    ky=$((ry0 + (ry1 - ry0) * 2 - 1))
    dx=$(python3 -c "print(round(100 * $zoom))")
    xwd -root -silent >"$work/selected-$kind.xwd"
    drag "$kx" "$ky" $((kx + dx)) "$ky"
    settle
    xwd -root -silent >"$work/dragged-$kind.xwd"

    target="$work/saved-$kind.vlojson"
    xdotool key --clearmodifiers ctrl+shift+s
    dialog=$(window_named "Save As") || { fail "$kind: Save As shows no dialog"; close_program; continue; }
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    settle
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$target"
    xdotool key --clearmodifiers Return
    window_named "saved-$kind.vlojson" >/dev/null || fail "$kind: the window does not take the saved name"
    close_program
    [ -s "$target" ] || { fail "$kind: nothing saved at $target"; continue; }
    set -- $(python3 "$work/graphics.py" "$target")
    echo "$kind: saved $*"
    python3 -c "
import sys
x, y, w, h = map(float, sys.argv[1:5])
sys.exit(0 if abs(w - ($pw + 100)) <= 1.5 and abs(h - $ph) <= 0.5 else 1)" "${2:-0}" "${3:-0}" "${4:-0}" "${5:-0}" ||
        fail "$kind: the dragged image saved as [$*], not $((pw + 100)) x $ph"

    # Opened again: the same picture, stretched to the new width.
    open_and_find "$target" "$kind" || { close_program; continue; }
    python3 -c "
import sys
z = $zoom
w, h = ($rx1 - $rx0) / z, ($ry1 - $ry0) / z
sys.exit(0 if abs(w - ($pw + 100) / 2) <= 3 and abs(h - $ph / 2) <= 3 else 1)" ||
        fail "$kind: reopened, the red quarter is $rx0 $ry0 $rx1 $ry1 at zoom $zoom"
    close_program
done

# The converter's JSON of the PNG stores the PNG's own bytes.
mkdir -p "$work/json"
"$program" -C -t vlojson -o "$work/json" "$png" >/dev/null 2>&1 || fail "the converter refuses the PNG"
python3 - "$work/json/$(basename "${png%.*}").vlojson" "$png" <<'PY' || fail "the converted drawing does not hold the PNG's bytes"
import base64, json, sys
document = json.load(open(sys.argv[1]))
graphic = document["CLVLayersList"][0]["GraphicsList"][0]
stored = graphic["ImageDataDataArchive"]["ArchiveData"]["CLV_JSONDataObject_Base64"]
data = base64.b64decode("".join(stored).replace("-", "+").replace("_", "/"))
sys.exit(0 if data == open(sys.argv[2], "rb").read() else 1)
PY

if [ "$failures" -ne 0 ]; then
    echo "== grabs and files in $work"
    echo "== program output"
    tail -20 "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "pictures open upright at their size, resize, save and reopen"
