#!/bin/sh
# The knife, the measuring tape and the space-bar pan in the real program on the X11 platform,
# driven by xdotool as a user drives them, on a drawing of a rectangle (100, 120, 200, 80) and a
# path: the Knife tool dragged down across the rectangle at x = 200 cuts it in two, which the
# saved drawing holds, and Ctrl+Z brings the rectangle back; the Tape tool's Option drag measures
# and leaves the drawing as it was, the program answering the next keys; holding the space bar,
# a drag pans the canvas (the screen shows it moved by the drag), and after the bar's release a
# click selects again.
# Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The classes of the saved drawing's graphics, in order, through the converter.
saved_classes() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
print(" ".join(g["Class"] for g in graphics))
PY
}


source="$work/shapes.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
original=$(saved_classes "$source") || fail "the converter does not read the drawing"
echo "before: $original"

# The knife: row 2, column 0.
choose_tool 2 0
drag $((ox + 200)) $((oy + 100)) $((ox + 200)) $((oy + 220))
save_drawing
cut=$(saved_classes "$source") || fail "the converter does not read the drawing saved after the cut"
echo "after the knife: $cut"
[ "$(echo "$cut" | wc -w)" -eq $(($(echo "$original" | wc -w) + 1)) ] || fail "the knife cut made $cut of $original"
case " $cut " in *" CLVRectangle "*) fail "the rectangle is still whole after the cut" ;; esac
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
undone=$(saved_classes "$source") || fail "the converter does not read the drawing saved after undo"
[ "$undone" = "$original" ] || fail "after undo the drawing holds $undone"

# The tape: row 0, column 1; Option held through the drag measures.
choose_tool 0 1
xdotool keydown alt
drag $((ox + 400)) $((oy + 300)) $((ox + 500)) $((oy + 360))
xdotool keyup alt
settle
xdotool key --clearmodifiers ctrl+a
settle
save_drawing
measured=$(saved_classes "$source") || fail "the program did not save after the tape's drag"
[ "$measured" = "$original" ] || fail "the tape's drag changed the drawing to $measured"

# The space bar pans with the arrow tool. At 200 % (the 2 key, about the pointer) the drawing is
# taller than the window; a drag 28 up scrolls it along: the canvas on the screen is the one
# before, moved by the drag.
choose_tool 0 0
xdotool mousemove $((ox + 300)) $((oy + 250))
settle
xdotool key 2
settle
xwd -root -silent >"$work/zoomed.xwd"
# The bar is held for less than the X server's repeat delay: under Xvfb the toolkit does not
# always tell the first repeated release from a real one.
xdotool mousemove $((ox + 500)) $((oy + 400))
settle
xdotool keydown space
settle
xdotool mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove $((ox + 500)) $((oy + 400 - 7 * step))
    settle
done
xdotool mouseup 1
xdotool keyup space
settle
xwd -root -silent >"$work/panned.xwd"
python3 - "$probe" "$work/zoomed.xwd" "$work/panned.xwd" $((ox + 100)) $((oy + 100)) $((ox + 500)) $((oy + 400)) <<'PY' ||
import sys
import screenprobe as probe
_, _, before = probe.read_xwd(sys.argv[2])
_, _, after = probe.read_xwd(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
def differing(dx, dy):
    return sum(before(x, y) != after(x - dx, y - dy) for x in range(x0, x1, 3) for y in range(y0, y1, 3))
moved, still = differing(0, 28), differing(0, 0)
print("pixels that differ from the canvas before the pan: moved by the drag", moved, "in place", still)
sys.exit(0 if moved == 0 and still > 0 else 1)
PY
    fail "after the pan the screen does not show the canvas moved by the drag"
# After the bar's release the arrow selects again: a click on the empty page clears the selection
# made by Ctrl+A, and the save works.
xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
settle
save_drawing
after=$(saved_classes "$source") || fail "the program did not save after the pan"
[ "$after" = "$original" ] || fail "the pan changed the drawing to $after"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "knife cut, tape measure and space-bar pan: ok"
