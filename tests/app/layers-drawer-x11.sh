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
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

# Where the open drawer and its table's rows are on a grab: the drawer is the column of its
# backdrop's colour at the window's left edge; its table's selected row shows the highlight.
# Prints "TOP BOTTOM ROW0 ROWHEIGHT", or "none" when no drawer shows.
cat >"$work/drawer.py" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])

def backdrop(rgb):
    return rgb is not None and abs(rgb[0] - 237) <= 4 and abs(rgb[1] - 237) <= 4 and abs(rgb[2] - 240) <= 4

column = [y for y in range(wy, wy + wh) if backdrop(pixel(wx + 3, y))]
if len(column) < 300:
    print("none", len(column))
    sys.exit(0)
top, bottom = column[0], column[-1]
# The selected row: the first run of a saturated colour down the table's count column.
def highlighted(rgb):
    return rgb is not None and max(rgb) - min(rgb) > 60
rows = [y for y in range(top + 30, bottom) if highlighted(pixel(wx + 218, y))]
if not rows:
    print("norow", top, bottom)
    sys.exit(0)
start = rows[0]
end = start
while end + 1 in rows:
    end += 1
print(top, bottom, start, end - start + 2)
PY

# A click as a user makes it: the pointer rests on the spot before the button goes down.
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep "${3:-0.5}"
}

source="$work/layers.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "layers.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/before.xwd"
set -- $(python3 "$work/drawer.py" "$probe" "$work/before.xwd" "$wx" "$wy" "$ww" "$wh")
[ "$1" = none ] || fail "a drawer shows before Format > Layers"

xdotool key --clearmodifiers ctrl+shift+l
sleep 1.5
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/open.xwd"
found=$(python3 "$work/drawer.py" "$probe" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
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
    click_at $((wx + 12 + 68 + 32)) "$buttons" 1
    # The question, window-modal, has the focus; Delete is its first button.
    xdotool key --clearmodifiers Return
    sleep 0.8
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.3
    click_at $((wx + 12 + 32)) "$buttons" 0.8
    save_drawing
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$source" <<'PY' || fail "the saved drawing does not hold the expected layers"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
seen = [(layer["LayerName"], layer["LayerState"], len(layer.get("GraphicsList", []))) for layer in layers]
print("saved:", seen)
assert seen == [("Layer--2", "Active", 0), ("Paper", "On", 1), ("Notes", "On", 1)], seen
PY

if [ "$failures" -ne 0 ]; then
    echo "== program output"
    tail -20 "$work/run.log"
    exit 1
fi
echo "layers drawer: passed"
rm -rf "$work"
