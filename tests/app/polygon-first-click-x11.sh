#!/bin/sh
# The polygon tool through the real program on the X11 platform, as a user would: the Tools
# palette's polygon cell, one click on the page without a drag and the pointer moved away. The
# screen must show the rubber edge from the click to the pointer; three more clicks and Return
# make one polygon of four vertices, which Ctrl+S saves. Run under xvfb-run with the program, an
# empty drawing and the screen probe (tests/app/screen-probe).
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
cp "$empty_drawing" "$drawing"
"$program" -platform xcb "$drawing" >"$work/run.log" 2>&1 &
pid=$!
window=$(window_named "drawing.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
palette=$(window_named "Tools") || { fail "no Tools palette"; kill "$pid"; exit 1; }
settle
set -- $(window_geometry "$palette")
px=$1 py=$2 pw=$3 ph=$4
xdotool windowmove "$window" $((px + pw + 60)) 0
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2
# The polygon's cell: row 14, column 1 of the palette's 42-point cells 8 apart in a 12-point border.
xdotool mousemove $((px + (12 + 50 + 21) * pw / 116)) $((py + (12 + 14 * 50 + 21) * ph / 766)) click 1
settle

ax=$((wx + 140)) ay=$((wy + 220))
bx=$((wx + 340)) by=$((wy + 240))
xdotool mousemove "$ax" "$ay" click 1
settle
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove $((ax + (bx - ax) * steps / 8)) $((ay + (by - ay) * steps / 8))
    settle
    steps=$((steps + 1))
done
settle
xwd -root -silent >"$work/first-edge.xwd"
"$probe" "$work/first-edge.xwd" line "$ax" "$ay" "$bx" "$by" || fail "after the first click no edge runs to the pointer"

xdotool click 1
settle
xdotool mousemove $((wx + 320)) $((wy + 380)) click 1
settle
xdotool mousemove $((wx + 160)) $((wy + 360)) click 1
settle
xdotool mousemove $((wx + 100)) $((wy + 300))
settle
xdotool key Return
settle
xdotool key ctrl+s
wait_until 20 grep -q CLVPolygon "$drawing"
kill -TERM "$pid"
wait "$pid"

vertices=$(python3 - "$drawing" <<'PY'
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVPolygon":
            found.append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
print(len(found))
PY
)
[ "$vertices" = "1" ] || fail "the file holds $vertices polygons, not one"

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "polygon tool, first click answered: ok"
