#!/bin/sh
# Instant alpha in the real program on the X11 platform, driven by xdotool as a user drives it: a
# PNG of a red disc on white (made by data/make-red-disc.py, not by our writers) is opened and
# its image moved half off the page, so that what lies behind it there is the grey of the
# canvas. Format > Images > Instant Alpha, a press on the white beyond the page and a drag of a
# third of the image's width clear the white: a screen grab shows the canvas through it, the disc still red.
# Edit > Undo brings the white back and Redo clears it again. Save As a native drawing holds
# "AlphaMask" beside the PNG's own bytes, unchanged, and opened again shows the same pixels;
# Format > Images > Restore Cleared Colors brings the white back.
# Run under xvfb-run with the program, the picture and screen-probe.
set -u
program="$1"
picture="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
source="$work/disc.png"
cp "$picture" "$source"

# The disc in a grab: its screen bounding box "X0 Y0 X1 Y1", or nothing.
cat >"$work/disc.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
xs, ys = [], []
for y in range(wy + 60, wy + wh - 30):
    for x in range(wx, wx + ww):
        p = pixel(x, y)
        if p and p[0] > 220 and p[1] < 40 and p[2] < 40:
            xs.append(x)
            ys.append(y)
if len(xs) < 200:
    sys.exit("no red disc in the window")
print(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
PY

# Pixels of a grab at points given as "X,Y" after the grab: printed "R,G,B" each.
cat >"$work/pixels.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
print(" ".join(",".join(map(str, pixel(*map(int, point.split(","))) or (0, 0, 0))) for point in sys.argv[3:]))
PY

# What a saved drawing holds of its one image: whether it has "AlphaMask", and whether the
# bytes it stores (in the drawing's archive store, base64 in pieces) are exactly the picture
# file's.
cat >"$work/stored.py" <<'PY'
import base64, json, sys
document = json.load(open(sys.argv[1]))
picture = open(sys.argv[2], "rb").read()
images = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"] if g.get("Class") == "CLVImage"]
if len(images) != 1:
    sys.exit("the drawing holds %d images" % len(images))
image = images[0]
def decoded(data):
    # The drawing writes the URL-safe alphabet.
    if isinstance(data, dict) and "CLV_JSONDataObject_Base64" in data:
        data = "".join(data["CLV_JSONDataObject_Base64"])
    return base64.urlsafe_b64decode(data + "=" * (-len(data) % 4)) if isinstance(data, str) else None
stored = []
archive = image.get("ImageDataDataArchive")
if isinstance(archive, dict):
    stored.append(decoded(archive.get("ArchiveData")))
for store in document.get("ArchiveMatchStore", {}).get("Archive_Stores", []):
    if store.get("Class_Store") == "CLVDataArchive":
        for bin in store.get("Match_Hashes", []):
            for match in bin.get("BinMatches", []):
                stored.append(decoded(match.get("ArchiveData")))
print("mask" if isinstance(image.get("AlphaMask"), dict) else "no-mask",
      "same-bytes" if picture in stored else "other-bytes")
PY

grab() { xwd -root -silent >"$work/$1.xwd"; }

# Finds the disc in the grab named: sets dx0 dy0 dx1 dy1, the zoom z (pixels a point) and the
# image's top-left corner ix iy on the screen.
find_disc() {
    found=$(python3 "$work/disc.py" "$probe" "$work/$1.xwd" "$wx" "$wy" "$ww" "$wh" 2>&1) || { fail "$1: $found"; return 1; }
    set -- $found
    dx0=$1 dy0=$2 dx1=$3 dy1=$4
    z=$(python3 -c "print(($dx1 - $dx0) / 90)")
    ix=$(python3 -c "print(round(($dx0 + $dx1) / 2 - 165 * $z))")
    iy=$(python3 -c "print(round(($dy0 + $dy1) / 2 - 80 * $z))")
}

# The screen point of the image's pixel X Y.
at() { python3 -c "print(round($ix + ($1 + 0.5) * $z), round($iy + ($2 + 0.5) * $z))"; }

open_drawing() {
    "$program" -platform xcb "$1" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$1")") || { fail "$1: no drawing window"; kill "$pid"; return 1; }
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2 ww=$3 wh=$4
}

close_program() {
    kill -TERM "$pid" 2>/dev/null
    wait_until 10 process_gone "$pid"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# The grey of the canvas beside the page, and whether a pixel is it (within 6 on each channel).
is_colour() {
    python3 -c "
import sys
a = [int(v) for v in '$1'.split(',')]
b = [int(v) for v in '$2'.split(',')]
sys.exit(0 if all(abs(x - y) <= 6 for x, y in zip(a, b)) else 1)"
}

open_drawing "$source" || exit 1
grab opened
find_disc opened || { close_program; exit 1; }
echo "disc at $dx0 $dy0 $dx1 $dy1, zoom $z"
# The canvas beside the page, far from the image.
desk=$(python3 "$work/pixels.py" "$probe" "$work/opened.xwd" "$((wx + ww - 60)),$((wy + wh - 80))")
echo "canvas colour $desk"
is_colour "$desk" "255,255,255" && fail "the canvas beside the page is white: nothing would show through"

# Select the image with a click on the disc and drag it half off the page (by half its size).
set -- $(at 165 80)
xdotool mousemove "$1" "$2" click 1
settle
drag "$1" "$2" $(($1 + $(python3 -c "print(round(120 * $z))"))) $(($2 + $(python3 -c "print(round(100 * $z))")))
settle
grab moved
find_disc moved || { close_program; exit 1; }
# The press: white at the image's pixel (40, 145), beyond the page, where the canvas takes the
# presses on what it draws as it does on the page; checked are two points of the white beyond
# the page, and one in the disc.
set -- $(at 40 145); px=$1 py=$2
set -- $(at 20 140); ox=$1 oy=$2
set -- $(at 60 150); qx=$1 qy=$2
set -- $(at 165 80); rx=$1 ry=$2
before=$(python3 "$work/pixels.py" "$probe" "$work/moved.xwd" "$ox,$oy" "$qx,$qy" "$rx,$ry")
echo "before: $before"
set -- $before
[ "$1 $2" = "255,255,255 255,255,255" ] || fail "the image's white does not show white before instant alpha: $before"

choose_images_item 2 || { close_program; exit 1; }
third=$(python3 -c "print(round(80 * $z))")
drag "$px" "$py" $((px + third)) "$py"
settle
xdotool mousemove $((wx + ww - 60)) $((wy + wh - 80))
settle
grab cleared
cleared=$(python3 "$work/pixels.py" "$probe" "$work/cleared.xwd" "$ox,$oy" "$qx,$qy" "$rx,$ry")
echo "cleared: $cleared"
set -- $cleared
is_colour "$1" "$desk" && is_colour "$2" "$desk" || fail "the cleared white does not show the canvas: $cleared"
is_colour "$3" "255,0,0" || fail "the disc is no longer red: $3"

# Edit > Undo and Redo.
xdotool key --clearmodifiers ctrl+z
settle
grab undone
undone=$(python3 "$work/pixels.py" "$probe" "$work/undone.xwd" "$ox,$oy" "$qx,$qy")
echo "undone: $undone"
[ "$undone" = "255,255,255 255,255,255" ] || fail "Undo does not bring the white back: $undone"
xdotool key --clearmodifiers ctrl+shift+z
settle
grab redone
redone=$(python3 "$work/pixels.py" "$probe" "$work/redone.xwd" "$ox,$oy" "$qx,$qy" "$rx,$ry")
echo "redone: $redone"
[ "$redone" = "$cleared" ] || fail "Redo does not clear the white again: $redone"

# Save As a native drawing.
target="$work/cleared.vlojson"
xdotool key --clearmodifiers ctrl+shift+s
dialog=$(window_named "Save As") || { fail "Save As shows no dialog"; close_program; exit 1; }
xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
settle
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$target"
xdotool key --clearmodifiers Return
window_named "cleared.vlojson" >/dev/null || fail "the window does not take the saved name"
close_program
[ -s "$target" ] || { fail "nothing saved at $target"; exit 1; }
stored=$(python3 "$work/stored.py" "$target" "$picture" 2>&1)
echo "saved: $stored"
[ "$stored" = "mask same-bytes" ] || fail "the saved drawing holds [$stored], not the mask beside the picture's own bytes"

# Opened again: the same pixels.
open_drawing "$target" || exit 1
grab reopened
find_disc reopened || { close_program; exit 1; }
set -- $(at 20 140); ox=$1 oy=$2
set -- $(at 60 150); qx=$1 qy=$2
set -- $(at 165 80); rx=$1 ry=$2
reopened=$(python3 "$work/pixels.py" "$probe" "$work/reopened.xwd" "$ox,$oy" "$qx,$qy" "$rx,$ry")
echo "reopened: $reopened"
[ "$reopened" = "$cleared" ] || fail "the drawing opened again shows [$reopened], not [$cleared]"

# Format > Images > Restore Cleared Colors on the image, selected with a click on its part that
# lies on the page.
set -- $(at 60 30)
xdotool mousemove "$1" "$2" click 1
settle
choose_images_item 3 || { close_program; exit 1; }
xdotool mousemove $((wx + ww - 60)) $((wy + wh - 80))
settle
grab restored
restored=$(python3 "$work/pixels.py" "$probe" "$work/restored.xwd" "$ox,$oy" "$qx,$qy" "$rx,$ry")
echo "restored: $restored"
set -- $restored
[ "$1 $2" = "255,255,255 255,255,255" ] || fail "Restore Cleared Colors does not bring the white back: $restored"
close_program

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed; grabs and log in $work"
    exit 1
fi
rm -rf "$work"
echo "instant alpha cleared the white, undid, redid, saved, reopened and restored"
