#!/bin/sh
# A knob drag and a node drag in the real program on the X11 platform, driven by xdotool as a
# user drives them, on a drawing of a rectangle (100, 120, 200, 80) and a path of two subpaths:
# with everything selected, the rectangle's bottom-right knob is dragged with Shift held, which
# keeps its proportion, and the saved drawing holds the larger rectangle; Ctrl+Z takes the drag
# back. Then, with the Node Edit tool, a press selects the path's second vertex and a drag moves
# it; the save holds the moved vertex and Ctrl+Z takes it back. Each save is read back through the
# converter, and the screen grab after the drags shows the resized rectangle.
# Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# "X Y WIDTH HEIGHT" of the saved rectangle, then the path's outline, through the converter.
saved_shapes() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, re, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
rect = next(g for g in graphics if g["Class"] == "CLVRectangle")
numbers = [float(n) for n in re.findall(r"-?[0-9.]+", rect["Bounds"])]
path = next(g for g in graphics if g["Class"] == "CLVBezier")
print(" ".join("%g" % n for n in numbers), path["SVGPath"])
PY
}


source="$work/shapes.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
xdotool key --clearmodifiers ctrl+a
settle

# The rectangle's bottom-right knob, dragged 100 right and 10 down with Shift held.
xdotool mousemove $((ox + 300)) $((oy + 200)) mousedown 1
settle
xdotool keydown shift
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove $((ox + 300 + 100 * steps / 8)) $((oy + 200 + 10 * steps / 8))
    settle
    steps=$((steps + 1))
done
xdotool mouseup 1
xdotool keyup shift
settle
xwd -root -silent >"$work/resized.xwd"
save_drawing
set -- $(saved_shapes "$source") || fail "the converter does not read the saved drawing"
echo "after the knob drag: $*"
python3 -c "
import sys
x, y, w, h = map(float, sys.argv[1:5])
sys.exit(0 if (x, y) == (100, 120) and w > 260 and abs(w / h - 2.5) < 0.05 else 1)" "$@" ||
    fail "the Shift knob drag saved the rectangle as $1 $2 $3 $4, not a larger one of the same proportion"
"$probe" "$work/resized.xwd" rect $((ox + 100)) $((oy + 120)) $((ox + ${3%.*} + 100)) $((oy + ${4%.*} + 120)) ||
    fail "the screen does not show the resized rectangle"

xdotool key --clearmodifiers ctrl+z
settle
save_drawing
set -- $(saved_shapes "$source") || fail "the converter does not read the drawing saved after undo"
[ "$1 $2 $3 $4" = "100 120 200 80" ] || fail "after undo the rectangle is $1 $2 $3 $4"

# The Node Edit tool: row 3, column 1 of the palette's 42-point cells 8 apart in a 12-point border.
xdotool mousemove $((px + (12 + 1 * 50 + 21) * pw / 116)) $((py + (12 + 3 * 50 + 21) * ph / 766)) click 1
settle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+a
settle
# The first press selects the node at (200, 300); the second drags it to (230, 330).
xdotool mousemove $((ox + 200)) $((oy + 300)) click 1
settle
drag $((ox + 200)) $((oy + 300)) $((ox + 230)) $((oy + 330))
settle
save_drawing
set -- $(saved_shapes "$source") || fail "the converter does not read the drawing saved after the node drag"
echo "after the node drag: $*"
case "$5 $6 $7 $8" in
M100,300\ L230,330\ L200,380\ z) ;;
*) fail "the node drag saved the path as $5 $6 $7 $8" ;;
esac

xdotool key --clearmodifiers ctrl+z
settle
save_drawing
set -- $(saved_shapes "$source") || fail "the converter does not read the drawing saved after the node undo"
case "$5 $6 $7 $8" in
M100,300\ L200,300\ L200,380\ z) ;;
*) fail "after undo the path is $5 $6 $7 $8" ;;
esac

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "knob and node drags, saved and undone: ok"
