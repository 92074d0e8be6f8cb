#!/bin/sh
# An animated picture in a drawing, in the real program on the X11 platform: a two-frame GIF (a
# red frame and a blue one, 0.3 s each, written here by hand, not by our writer) is put in a
# native drawing through the converter and marked "AnimateImage" "YES" in its JSON; the program
# opened on that drawing shows the red frame and the blue one in screen grabs taken one after another.
# Run under xvfb-run with the program and screen-probe.
set -u
program="$1"
probe="$2"
. "$(dirname "$0")/x11-script.sh"

# The GIF: 60 x 40 pixels, a global table of red, blue and two blacks, looping, each frame one
# colour. Every pixel's code follows a clear code, so that the codes stay 3 bits wide.
python3 - "$work/flash.gif" <<'PY'
import struct, sys
width, height, delay = 60, 40, 30
out = bytearray(b"GIF89a" + struct.pack("<HHBBB", width, height, 0x91, 0, 0))
out += bytes([255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0])
out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
for colour in (0, 1):
    out += b"\x21\xF9\x04\x00" + struct.pack("<H", delay) + b"\x00\x00"
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02"
    bits, count, data = 0, 0, bytearray()
    for code in [4, colour] * (width * height) + [5]:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    for at in range(0, len(data), 255):
        block = data[at:at + 255]
        out += bytes([len(block)]) + block
    out += b"\x00"
out += b";"
open(sys.argv[1], "wb").write(out)
PY

# The drawing: the converter's native JSON of the GIF, its image graphic set to animate and
# holding the GIF's own bytes (the picture reader stores a GIF file's first frame as PNG), in the
# URL-safe base64 the native JSON keeps data in.
mkdir -p "$work/converted"
"$program" -C -t vlojson -o "$work/converted" "$work/flash.gif" >"$work/convert.log" 2>&1 ||
    { fail "the converter does not read the GIF: $(cat "$work/convert.log")"; exit 1; }
drawing="$work/flash.vlojson"
python3 - "$work"/converted/*.vlojson "$drawing" "$work/flash.gif" <<'PY' || { fail "no image graphic to animate"; exit 1; }
import base64, json, sys
document = json.load(open(sys.argv[1]))
gif = base64.urlsafe_b64encode(open(sys.argv[3], "rb").read()).decode()
marked = 0
for layer in document["CLVLayersList"]:
    for graphic in layer["GraphicsList"]:
        if graphic.get("Class") == "CLVImage":
            graphic["AnimateImage"] = "YES"
            graphic["ImageDataDataArchive"]["ArchiveData"]["CLV_JSONDataObject_Base64"] = [
                gif[at:at + 76] for at in range(0, len(gif), 76)]
            marked += 1
json.dump(document, open(sys.argv[2], "w"))
sys.exit(0 if marked == 1 else 1)
PY

"$program" -platform xcb "$drawing" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "flash.vlojson") || { fail "no drawing window: $(cat "$work/run.log")"; kill "$pid"; exit 1; }
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4

# Which frame a grab shows: "red", "blue" or "none", by the most common of the two in the window.
cat >"$work/frame.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
counts = {"red": 0, "blue": 0}
for y in range(wy, wy + wh, 2):
    for x in range(wx, wx + ww, 2):
        rgb = pixel(x, y)
        if rgb is None:
            continue
        if rgb[0] > 200 and rgb[1] < 60 and rgb[2] < 60:
            counts["red"] += 1
        elif rgb[2] > 200 and rgb[0] < 60 and rgb[1] < 60:
            counts["blue"] += 1
best = max(counts, key=counts.get)
print(best if counts[best] > 100 else "none", counts["red"], counts["blue"])
PY

# The window shows both frames: grabs taken one after another, however long each takes on a busy
# machine, until one showed red and one blue (up to sixty grabs, a minute on a quiet machine).
seen=""
grabs=0
while [ "$grabs" -lt 60 ]; do
    xwd -root -silent >"$work/grab.xwd"
    frame=$(python3 "$work/frame.py" "$probe" "$work/grab.xwd" "$wx" "$wy" "$ww" "$wh")
    seen="$seen ${frame%% *}"
    case "$seen" in *red*) case "$seen" in *blue*) break ;; esac ;; esac
    grabs=$((grabs + 1))
done
echo "frames grabbed:$seen"
[ "$grabs" -lt 60 ] || fail "the grabs never showed both frames (saw:$seen)"

kill -TERM "$pid" 2>/dev/null
wait_until 10 process_gone "$pid"
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

if [ "$failures" -eq 0 ]; then
    rm -rf "$work"
    echo "PASS"
    exit 0
fi
echo "kept $work"
exit 1
