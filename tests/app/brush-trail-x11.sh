#!/bin/sh
# A freehand brush stroke in the real program on the X11 platform, driven by xdotool: the Brush
# cell of the Tools palette, then two periods of a sine dragged across the drawing in a hundred
# small moves. The saved drawing holds one smooth path of a few cubics, from the press to the
# release, that passes within the brush's fit limit (the factory 6 points) of every point moved
# through.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
cp "$empty_drawing" "$drawing"
open_beside_palette "$drawing" || exit 1

points="$work/points.txt"
: >"$points"
choose_tool 10 1
i=0
xdotool mousemove $((wx + 100)) $((wy + 250)) mousedown 1
echo "100 250" >>"$points"
settle
while [ "$i" -lt 100 ]; do
    i=$((i + 1))
    set -- $(awk -v i="$i" 'BEGIN { printf "%d %d", 100 + 4 * i, 250 + 60 * sin(2 * 3.14159265 * i / 50) }')
    xdotool mousemove $((wx + $1)) $((wy + $2))
    echo "$1 $2" >>"$points"
    settle
done
settle
xdotool mouseup 1
settle
xdotool key ctrl+s
wait_until 20 grep -q SVGPath "$drawing"
kill -TERM "$pid"
wait "$pid"

python3 - "$drawing" "$points" <<'PY' || failures=$((failures + 1))
import json, math, re, sys
graphics = []
def walk(node):
    if isinstance(node, dict):
        if "Class" in node:
            graphics.append(node)
            return
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
screen = [tuple(map(float, line.split())) for line in open(sys.argv[2])]
ok = True
def check(condition, message):
    global ok
    if not condition:
        print("FAIL:", message)
        ok = False
check(len(graphics) == 1 and graphics[0]["Class"] in ("CLVContinuousBezier", "CLVBrushBez"),
      "one smooth path: %s" % [g["Class"] for g in graphics])
if ok:
    path = graphics[0]["SVGPath"]
    commands = re.findall(r"[A-Za-z]", path)
    numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", path)]
    check(commands[0] == "M" and set(commands[1:]) == {"C"}, "a move and cubics only: " + path)
    cubics = len(commands) - 1
    check(2 <= cubics <= 12, "a few cubics for a hundred points: %d" % cubics)
    start = (numbers[0], numbers[1])
    segments = [numbers[2 + 6 * k: 8 + 6 * k] for k in range(cubics)]
    flat = [start]
    p0 = start
    for s in segments:
        c1, c2, p3 = (s[0], s[1]), (s[2], s[3]), (s[4], s[5])
        for j in range(1, 65):
            t = j / 64
            u = 1 - t
            flat.append(tuple(u**3 * p0[n] + 3 * u * u * t * c1[n] + 3 * u * t * t * c2[n] + t**3 * p3[n] for n in range(2)))
        p0 = p3
    def distance(p):
        best = float("inf")
        for a, b in zip(flat, flat[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length2 = dx * dx + dy * dy
            t = 0 if length2 == 0 else max(0, min(1, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2))
            best = min(best, math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy))
        return best
    # Screen pixels are document points at 100 %; the press is the path's start. Either sense of y.
    worst = min(max(distance((start[0] + x - screen[0][0], start[1] + sign * (y - screen[0][1]))) for x, y in screen)
                for sign in (1, -1))
    check(worst <= 6 + 1, "every point moved through within the fit limit (and a pixel): %.2f" % worst)
    check(math.hypot(p0[0] - start[0] - 400, p0[1] - start[1]) < 1.5, "the path ends at the release: %s" % (p0,))
    print("%d cubics, every point within %.2f" % (cubics, worst))
sys.exit(0 if ok else 1)
PY
rm -rf "$work"
[ "$failures" -eq 0 ]
