#!/bin/sh
# The on-screen gradient adjuster in the real program on the X11 platform, driven by xdotool as a
# user drives it: a drawing of one rectangle with a Shade fill is opened and the rectangle
# selected with Ctrl+A; its adjuster's knob (0.77 of half the shorter side right of the centre, at
# angle 0) is pressed, Shift is held while the knob is dragged towards 40 degrees, and the drawing
# saved with Ctrl+S holds the angle snapped to 30 degrees. Ctrl+Z takes the drag back and the
# next save holds angle 0 again. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved fill's angle in degrees, read back through the converter (XML form, then JSON).
saved_angle() {
    json=$(converted_json "$1") || return 1
    python3 - "$json" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
print(float(graphic["GradinetFill"].get("GradientAngleV5", "0")))
PY
}

# Saves with Ctrl+S and waits until the file changes.

source="$work/shade.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(window_named "shade.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
if palette=$(window_named "Tools"); then
    set -- $(window_geometry "$palette")
    xdotool windowmove "$window" $(($1 + $3 + 40)) 0
    settle
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2
xdotool key --clearmodifiers ctrl+a
settle
# The page's corner on the screen: one pixel a point at the opening zoom from there.
xwd -root -silent >"$work/screen.xwd"
corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 120)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
# The rectangle is (250, 150, 200, 120): centre (350, 210), half the shorter side 60.
knob_x=$((ox + 350 + 46)) knob_y=$((oy + 210))
target_x=$((ox + 350 + 46)) target_y=$((oy + 210 + 39))
xdotool mousemove "$knob_x" "$knob_y" mousedown 1
settle
xdotool keydown shift
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove "$knob_x" $((knob_y + (target_y - knob_y) * steps / 8))
    settle
    steps=$((steps + 1))
done
xdotool mouseup 1
xdotool keyup shift
settle
save_drawing
angle=$(saved_angle "$source") || fail "the converter does not read the saved drawing"
python3 -c "import sys; sys.exit(0 if abs(float('${angle:-0}') - 30) < 1e-6 else 1)" ||
    fail "the dragged angle is ${angle:-unreadable}, not 30 degrees"

xdotool key --clearmodifiers ctrl+z
settle
save_drawing
angle=$(saved_angle "$source") || fail "the converter does not read the drawing saved after undo"
python3 -c "import sys; sys.exit(0 if abs(float('${angle:-1}')) < 1e-6 else 1)" ||
    fail "after undo the angle is ${angle:-unreadable}, not 0"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "gradient adjuster dragged with Shift, saved and undone: ok"
