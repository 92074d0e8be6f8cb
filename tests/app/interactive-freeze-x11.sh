#!/bin/sh
# An interactive edit mode through the real program on the X11 platform, as a user would: a
# drawing of one rectangle is opened, the rectangle is selected with Ctrl+A, a right click on the
# canvas pops the canvas's menu up, its Interactive submenu (the fifth enabled item, after
# "Deselect All", "Duplicate", "Copy" and "Delete"; Paste is off with an empty clipboard) is opened
# with the arrow keys and its "Freeze" (the fifth item: Edit, Scale, Uniform, Pivot, Freeze) is
# chosen with Return, and the drawing is saved with Ctrl+S. Read back through the converter, the
# file holds a freeze group round the rectangle. Run under xvfb-run with the program and the
# drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

# The classes of the top-level graphics of a drawing file and of the members of its groups, read
# back through the program's converter (to the XML form and from it to JSON again).
structure_of() {
    out="$work/read"
    rm -rf "$out"
    mkdir -p "$out/xml" "$out/json"
    "$program" -C -t vlodoc -o "$out/xml" "$1" >/dev/null 2>&1 || return 1
    "$program" -C -t vlojson -o "$out/json" "$out"/xml/*.vlodoc >/dev/null 2>&1 || return 1
    python3 - "$out"/json/*.vlojson <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer.get("GraphicsList", []):
        members = [m["Class"] for m in graphic.get("GroupGraphics", [])]
        print(graphic["Class"], *members)
PY
}

source="$work/one-rectangle.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(window_named "one-rectangle.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
# The Tools palette shows over the window's left edge at launch: the window goes beside it.
if palette=$(window_named "Tools"); then
    set -- $(window_geometry "$palette")
    xdotool windowmove "$window" $(($1 + $3 + 40)) 0
    settle
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xdotool key --clearmodifiers ctrl+a
settle
# A right click on the canvas, well inside the window and below its toolbar.
xdotool mousemove $((wx + ww / 2)) $((wy + wh * 3 / 4)) click 3
settle
for step in 1 2 3 4 5; do
    xdotool key --clearmodifiers Down
    settle
done
xdotool key --clearmodifiers Right
settle
for step in 1 2 3 4; do
    xdotool key --clearmodifiers Down
    settle
done
xdotool key --clearmodifiers Return
settle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+s
wait_until 20 grep -q "CLVFreezeInteractive" "$source"
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

before=$(structure_of "$drawing")
[ "$before" = "CLVRectangle" ] || fail "the fixture reads as [$before]"
got=$(structure_of "$source") || fail "the converter does not read the saved drawing"
[ "$got" = "CLVFreezeInteractive CLVRectangle" ] || fail "the saved drawing holds [$got]"

script_end "interactive freeze: passed"
