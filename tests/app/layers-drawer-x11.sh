#!/bin/sh
# The layers drawer in the real program, driven by xdotool as a user drives it: a drawing of three
# layers (Paper, Plan, Notes, a rectangle on each) opened; Format > Layers (Ctrl+Shift+L) shows the
# drawer beside the canvas, found on a screen grab by its colour and its table's rows; a click on
# Plan's row, Delete (the question answered with Delete), Add, and Ctrl+S: the saved drawing holds
# the new layer on top, active, then Paper and Notes with their rectangles. Run under xvfb-run
# with a window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/layers.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "layers.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/before.xwd"
set -- $(python3 "$(dirname "$0")/layers-drawer-probe.py" "$probe" "$work/before.xwd" "$wx" "$wy" "$ww" "$wh")
[ "$1" = none ] || fail "a drawer shows before Format > Layers"

xdotool key --clearmodifiers ctrl+shift+l
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
found=$(settled_probe "$(dirname "$0")/layers-drawer-probe.py" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
echo "drawer: $found"
set -- $found
if [ "$1" = none ] || [ "$1" = norow ]; then
    fail "Format > Layers shows no drawer with its table ($found)"
else
    top=$1 bottom=$2 row0=$3 rowheight=$4
    # The canvas beside it: the page's white to the right of the drawer.
    set -- $(python3 "$probe" "$work/open.xwd" pixel $((wx + 300)) $((top + 200)))
    [ "$1" -gt 235 ] && [ "$2" -gt 235 ] && [ "$3" -gt 235 ] || fail "no page beside the drawer ($*)"

    # Plan is the second row.
    click_at $((wx + 218)) $((row0 + rowheight + rowheight / 2))
    # The buttons' middle: 6 below the table, whose bottom is 353 above the controls' end, 2
    # above the drawer's.
    buttons=$((bottom - 2 - 353 + 6 + 12))
    click_at $((wx + 12 + 68 + 32)) "$buttons"
    # The question, window-modal, has the focus; Delete is its first button.
    xdotool key --clearmodifiers Return
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    click_at $((wx + 12 + 32)) "$buttons"
    save_drawing
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$source" <<'PY' || fail "the saved drawing does not hold the expected layers"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
seen = [(layer["LayerName"], layer["LayerState"], len(layer.get("GraphicsList", []))) for layer in layers]
print("saved:", seen)
assert seen == [("Layer 2", "Active", 0), ("Paper", "On", 1), ("Notes", "On", 1)], seen
PY

script_end "layers drawer: passed"
