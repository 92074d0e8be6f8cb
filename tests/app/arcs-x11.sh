#!/bin/sh
# Arcs and pies drawn with the Tools palette in the real program on the X11 platform, as a user
# draws them: the Arc cell, a press at the centre, a drag out to the radius, the release, then the
# pointer moved with no button down to where the arc should end and one click. The screen grab
# shows the quarter drawn up and to the right of the centre and nothing below it. A pie drawn the
# same way is undone and redone, and a spiral dragged out with its turns typed; Ctrl+S saves; the
# file holds the arc (radius 100, from angle 0 to three quarters of a turn), the pie and the
# spiral, and the converter writes them to SVG.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
cp "$empty_drawing" "$drawing"
open_beside_palette "$drawing" || exit 1

at() { xdotool mousemove $((wx + $1)) $((wy + $2)); settle; }

# Draws in two phases: press at the centre, drag to the radius point, release, move to the end
# in steps with no button down, click.
two_phases() {
    drag $((wx + $1)) $((wy + $2)) $((wx + $3)) $((wy + $4))
    steps=1
    while [ "$steps" -le 6 ]; do
        at $(($3 + ($5 - $3) * steps / 6)) $(($4 + ($6 - $4) * steps / 6))
        steps=$((steps + 1))
    done
    xdotool click 1
    settle
}

choose_tool 6 0
two_phases 200 250 300 250 200 150
xwd -root -silent >"$work/arc.xwd"
choose_tool 6 1
two_phases 460 250 520 250 460 310
xdotool key ctrl+z
settle
xdotool key ctrl+shift+z
settle
# A spiral dragged out from its centre with 5 typed for its turns.
choose_tool 11 0
at 200 460
xdotool mousedown 1
at 230 460; at 260 460
xdotool type --delay 120 "5"
settle
at 280 460
xdotool mouseup 1
settle
xdotool key ctrl+s
wait_until 20 grep -q CLVSpiral "$drawing"
kill -TERM "$pid"
wait "$pid"

python3 - "$work/arc.xwd" $((wx + 200)) $((wy + 250)) <<'PY' || failures=$((failures + 1))
import math, sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
cx, cy = int(sys.argv[2]), int(sys.argv[3])
def dark_near(angle):
    x, y = cx + 100 * math.cos(angle), cy + 100 * math.sin(angle)
    return any(screenprobe.dark(pixel(round(x) + dx, round(y) + dy)) for dx in range(-2, 3) for dy in range(-2, 3))
up_right = [math.radians(a) for a in range(280, 351, 10)]
below = [math.radians(a) for a in range(30, 151, 10)]
problems = []
missing = [round(math.degrees(a)) for a in up_right if not dark_near(a)]
if missing:
    problems.append(f"no arc drawn at {missing} degrees")
drawn = [round(math.degrees(a)) for a in below if dark_near(a)]
if drawn:
    problems.append(f"something drawn below the centre at {drawn} degrees")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

python3 - "$drawing" <<'PY' || failures=$((failures + 1))
import json, math, sys
found = {}
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") in ("CLVArc", "CLVPie", "CLVSpiral"):
            found.setdefault(node["Class"], []).append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
problems = []
arcs, pies = found.get("CLVArc", []), found.get("CLVPie", [])
if len(arcs) != 1 or len(pies) != 1:
    problems.append(f"{len(arcs)} arcs and {len(pies)} pies saved, not one of each")
else:
    arc = arcs[0]
    radius = float(arc["ClArcRadius"])
    start, end = float(arc["ClArcStartAngle"]), float(arc["ClArcEndAngle"])
    if abs(radius - 100) > 1.5:
        problems.append(f"arc radius {radius}, not 100")
    if min(start, 2 * math.pi - start) > 0.02:
        problems.append(f"arc starts at {start}, not 0")
    if abs(end - 1.5 * math.pi) > 0.03:
        problems.append(f"arc ends at {end}, not 3 pi / 2")
    if arc.get("ClArcClockwise") != "NO":
        problems.append("the arc sweeps clockwise without Ctrl")
    if abs(float(pies[0]["ClArcRadius"]) - 60) > 1.5:
        problems.append(f"pie radius {pies[0]['ClArcRadius']}, not 60")
spirals = found.get("CLVSpiral", [])
if len(spirals) != 1:
    problems.append(f"{len(spirals)} spirals saved, not one")
else:
    spiral = spirals[0]
    if float(spiral["SpiralTurns"]) != 5:
        problems.append(f"the spiral has {spiral['SpiralTurns']} turns, not the 5 typed")
    if abs(float(spiral["ClArcRadius"]) - 80) > 1.5:
        problems.append(f"spiral radius {spiral['ClArcRadius']}, not 80")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

mkdir -p "$work/svg"
"$program" -C -t svg -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "the converter failed on the saved drawing"
svg=$(ls "$work"/svg/*.svg 2>/dev/null | head -n 1)
if [ -z "$svg" ]; then
    fail "no SVG written"
else
    paths=$(grep -o "<path" "$svg" | wc -l)
    [ "$paths" -ge 3 ] || fail "the SVG holds $paths paths, not the arc, the pie and the spiral"
fi

script_end "arcs: all checks passed"
