#!/bin/sh
# The canvas's context menu through the real program on the X11 platform, as a user would: a
# drawing of two rectangles is opened, both are selected with Ctrl+A, a right click on the canvas
# pops the canvas's menu up, "Delete" (its fourth enabled item, after "Deselect All", "Duplicate"
# and "Copy"; Paste is off with an empty clipboard) is chosen with the arrow keys and Return, and
# the drawing is saved with Ctrl+S. Read back through the converter, the file holds no graphic any
# more. Run under xvfb-run with the program and the drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

# The classes of the top-level graphics of a drawing file and of the members of its groups, read
# back through the program's converter (to the XML form and from it to JSON again).
structure_of() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
for layer in document["CLVLayersList"]:
    for graphic in layer.get("GraphicsList", []):
        members = [m["Class"] for m in graphic.get("GroupGraphics", [])]
        print(graphic["Class"], *members)
PY
}

source="$work/two-rectangles.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "two-rectangles.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xdotool key --clearmodifiers ctrl+a
settle
# A right click on the canvas, well inside the window and below its toolbar.
xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2)) click 3
settle
menu=$(open_menu "$window")
[ -n "$menu" ] || fail "the right click shows no menu"
for step in 1 2 3 4; do
    xdotool key --clearmodifiers Down
    settle
done
xdotool key --clearmodifiers Return
settle
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+s
wait_until 20 not grep -q "CLVRectangle" "$source"
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

got=$(structure_of "$source") || fail "the converter does not read the saved drawing"
before=$(structure_of "$drawing")
[ "$before" = "$(printf 'CLVRectangle\nCLVRectangle')" ] || fail "the fixture reads as [$before]"
[ -z "$got" ] || fail "the saved drawing still holds [$got]"

script_end "context menu delete: passed"
