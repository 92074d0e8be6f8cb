#!/bin/sh
# Whole layers through the clipboard in the real program, driven by xdotool as a user drives it:
# a drawing of three layers (Paper, Plan, Notes, a rectangle on each) and a second drawing of one
# empty layer opened; in the first, Format > Layers, a click on Plan's row and Edit > Copy
# (Ctrl+C, the table having the focus); the second window activated, Edit > Paste (Ctrl+V on its
# canvas) and Ctrl+S: the saved second drawing holds Plan, active, with its rectangle under a new
# tag, above the layer selected in its layers table (its active one). Run under xvfb-run with a
# window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

copied="$work/layers.vlojson"
source="$work/target.vlojson"
cp "$drawing" "$copied"
cat >"$source" <<'JSON'
{"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": []}]}
JSON
"$program" -platform xcb "$copied" "$source" >"$work/run.log" 2>&1 &
pid=$!
target=$(window_named "target.vlojson") || { fail "no window of the second drawing"; kill "$pid"; exit 1; }
# The second window shows after the first: the first is brought to the front once both show.
settle
window=$(front_drawing_window "layers.vlojson") || { fail "no window of the layers drawing"; kill "$pid"; exit 1; }

xdotool key --clearmodifiers ctrl+shift+l
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
found=$(settled_probe "$(dirname "$0")/layers-drawer-probe.py" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
echo "drawer: $found"
set -- $found
if [ "$1" = none ] || [ "$1" = norow ]; then
    fail "Format > Layers shows no drawer with its table ($found)"
else
    row0=$3 rowheight=$4
    # Plan is the second row; the click gives the table the focus, so Edit > Copy copies layers.
    click_at $((wx + 218)) $((row0 + rowheight + rowheight / 2))
    xdotool key --clearmodifiers ctrl+c
    settle
    xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus "$target"
    settle
    set -- $(window_geometry "$target")
    # A click on its canvas gives the canvas the focus, as a user's would.
    click_at $(($1 + $3 / 2)) $(($2 + $4 / 2))
    xdotool key --clearmodifiers ctrl+v
    settle
    save_drawing
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$source" <<'PY' || fail "the saved drawing does not hold the pasted layer"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
seen = [(layer["LayerName"], layer["LayerState"], len(layer.get("GraphicsList", []))) for layer in layers]
print("saved:", seen)
assert seen == [("Plan", "Active", 1), ("Paper", "On", 0)], seen
pasted = layers[0]["GraphicsList"][0]
assert pasted["Class"] == "CLVRectangle", pasted
assert pasted.get("GraphicID") not in (None, "00000011", "00000012", "00000013"), pasted.get("GraphicID")
PY

script_end "layers paste: passed"
