#!/bin/sh
# A picture on a layer that tints what it draws, in the real program on the X11 platform, driven
# by xdotool: the drawing (a 120 x 80 blue picture at (300, 300), the layer mixing in half of mid
# grey) shows the picture tinted on the canvas and in the converter's PNG; with everything
# selected, the picture's bottom-right knob is dragged 100 points right, and the saved drawing
# read back through the converter holds a picture 220 points wide, shown tinted on the screen.
# The converter's PNG of plus-darker-images.vlodoc beside it shows a red picture composited Plus
# Darker over a grey one: (128, 0, 0) where they meet.
# Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# Whether the pixel's red, green and blue are within 3 of the three numbers.
pixel_is() {
    rgb=$(python3 "$probe" "$1" pixel "$2" "$3") || return 1
    python3 -c "
import sys
got = [int(n) for n in sys.argv[1].split()]
want = [int(n) for n in sys.argv[2:5]]
sys.exit(0 if all(abs(g - w) <= 3 for g, w in zip(got, want)) else 1)" "$rgb" "$4" "$5" "$6" || {
        echo "pixel $2 $3 is $rgb"
        return 1
    }
}

# The converter's PNG of the drawing: the tinted blue, cropped to the picture.
mkdir -p "$work/png"
"$program" -C -t png -o "$work/png" "$drawing" >/dev/null 2>&1 || fail "the converter wrote no PNG"
python3 - "$work/png/tinted-blue-image.png" <<'PY' || fail "the converter's PNG does not show the tinted picture"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
i, idat = 8, b""
while i < len(data):
    n = struct.unpack(">I", data[i:i + 4])[0]
    kind, body = data[i + 4:i + 8], data[i + 8:i + 8 + n]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    i += 12 + n
raw = zlib.decompress(idat)
# The first pixel of the first row, unfiltered (filter 0 or 1 leave the first pixel as it is).
pixel = tuple(raw[1:4])
print("converter PNG", width, height, "first pixel", pixel)
sys.exit(0 if all(abs(a - b) <= 1 for a, b in zip(pixel, (63, 63, 191))) else 1)
PY

# First pixel of a row of a PNG the converter wrote (unfiltered whatever the filter: the row
# above the first is zeros, and the first pixel has no left neighbour).
png_pixel() {
    python3 - "$1" "$2" "$3" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
i, idat = 8, b""
while i < len(data):
    n = struct.unpack(">I", data[i:i + 4])[0]
    kind, body = data[i + 4:i + 8], data[i + 8:i + 8 + n]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        idat += body
    i += 12 + n
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}[colour]
stride = width * bpp + 1
rows, prev = [], bytearray(width * bpp)
for y in range(height):
    f, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
    for x in range(len(line)):
        a = line[x - bpp] if x >= bpp else 0
        b = prev[x]
        c = prev[x - bpp] if x >= bpp else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pr = a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)
            line[x] = (line[x] + pr) & 255
    rows.append(line)
    prev = line
x, y = int(sys.argv[2]), int(sys.argv[3])
print(*rows[y][x * bpp:x * bpp + 3])
PY
}
darker="$(dirname "$drawing")/plus-darker-images.vlodoc"
"$program" -C -t png -o "$work/png" "$darker" >/dev/null 2>&1 || fail "the converter wrote no PNG of the Plus Darker pictures"
[ "$(png_pixel "$work/png/plus-darker-images.png" 10 10)" = "128 0 0" ] ||
    fail "Plus Darker shows $(png_pixel "$work/png/plus-darker-images.png" 10 10) where red meets grey, not 128 0 0"
[ "$(png_pixel "$work/png/plus-darker-images.png" 100 10)" = "128 128 128" ] || fail "Plus Darker changed the grey beside the red"


source="$work/tinted-blue-image.vlodoc"
cp "$drawing" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
pixel_is "$work/screen.xwd" $((ox + 360)) $((oy + 340)) 63 63 191 || fail "the canvas does not show the picture tinted"
pixel_is "$work/screen.xwd" $((ox + 290)) $((oy + 340)) 255 255 255 || fail "the canvas is not white beside the picture"

xdotool key --clearmodifiers ctrl+a
settle
drag $((ox + 420)) $((oy + 380)) $((ox + 520)) $((oy + 380))
settle
xwd -root -silent >"$work/resized.xwd"
pixel_is "$work/resized.xwd" $((ox + 500)) $((oy + 340)) 63 63 191 || fail "the canvas does not show the stretched picture tinted"
pixel_is "$work/resized.xwd" $((ox + 310)) $((oy + 340)) 63 63 191 || fail "the stretched picture left its left side"
save_drawing
mkdir -p "$work/json"
"$program" -C -t vlojson -o "$work/json" "$source" >/dev/null 2>&1 || fail "the converter does not read the saved drawing"
json="$work/json/tinted-blue-image.vlojson"
python3 - "$json" <<'PY' || fail "the saved picture is not 220 by 80 at (300, 300)"
import json, re, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
image = next(g for g in graphics if g["Class"] == "CLVImage")
x, y, w, h = [float(n) for n in re.findall(r"-?[0-9.]+", image["Bounds"])]
print("saved picture bounds", x, y, w, h)
sys.exit(0 if abs(x - 300) < 1 and abs(y - 300) < 1 and abs(w - 220) < 2 and abs(h - 80) < 1 else 1)
PY

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"; echo "work: $work"
    exit 1
fi
[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
echo "a tinted picture shown, converted and resized by its knob: ok"
