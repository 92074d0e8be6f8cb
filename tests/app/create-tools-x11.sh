#!/bin/sh
# Creating with the Tools palette in the real program on the X11 platform, driven by xdotool as a
# user draws: a Bezier path by four clicks, the last on its first point, which closes it; a
# rectangle dragged with Shift held; a polygon of four clicks ended by Return; a rounded rectangle
# dragged out; and a line whose length is typed while it is drawn ("l2" and Return: two units of
# the layer's scale, an inch or a centimetre as the locale measures). Each creation is undone and
# redone at once. The saved drawing holds the five graphics as drawn, and no numeric entry; the
# screen grab after the undo of the path shows an empty page.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, an empty
# drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
cp "$empty_drawing" "$drawing"
open_beside_palette "$drawing" || exit 1

at() { xdotool mousemove $((wx + $1)) $((wy + $2)); settle; }
click_at() { at "$1" "$2"; xdotool click 1; settle; }
undo_redo() { xdotool key ctrl+z; settle; xwd -root -silent >"$work/undone-$1.xwd"; xdotool key ctrl+shift+z; settle; }

choose_tool 9 0
click_at 100 150; click_at 200 120; click_at 220 220; click_at 100 150
settle
undo_redo path
choose_tool 4 1
xdotool keydown shift
drag $((wx + 260)) $((wy + 120)) $((wx + 360)) $((wy + 170))
xdotool keyup shift
undo_redo rectangle
choose_tool 14 1
click_at 100 300; click_at 200 300; click_at 150 380; click_at 90 370; at 120 360
xdotool key Return
settle
undo_redo polygon
choose_tool 12 1
drag $((wx + 260)) $((wy + 300)) $((wx + 380)) $((wy + 380))
undo_redo rounded
choose_tool 7 0
at 100 460
xdotool mousedown 1
at 130 462; at 160 464
xdotool type --delay 120 "l2"
settle
xdotool key Return
settle
xdotool mouseup 1
settle
undo_redo line
xdotool key ctrl+s
wait_until 20 grep -q CLVLine "$drawing"
kill -TERM "$pid"
wait "$pid"

python3 - "$drawing" <<'PY' || failures=$((failures + 1))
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
classes = [g["Class"] for g in graphics]
ok = True
def check(condition, message):
    global ok
    if not condition:
        print("FAIL:", message)
        ok = False
check(classes == ["CLVBezier", "CLVRectangle", "CLVPolygon", "CLVRadiusRectangle", "CLVLine"],
      "the five graphics in the order drawn, no numeric entry: %s" % classes)
by = {g["Class"]: g for g in graphics}
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
if ok:
    path = by["CLVBezier"]["SVGPath"]
    check(path.count("C") == 3 and numbers(path)[:2] == numbers(path)[-2:], "the path closes on its first point: " + path)
    polygon = by["CLVPolygon"]["SVGPath"]
    check(polygon.count("L") == 3 and polygon.rstrip().endswith("z"), "a closed polygon of four vertices: " + polygon)
    width, height = numbers(by["CLVRadiusRectangle"]["Bounds"])[2:]
    check((width, height) == (120, 80), "the rounded rectangle as dragged: %s" % by["CLVRadiusRectangle"]["Bounds"])
    x0, y0, x1, y1 = numbers(by["CLVLine"]["SVGPath"])
    length = math.hypot(x1 - x0, y1 - y0)
    check(abs(length - 144) < 0.5 or abs(length - 2 * 72 / 2.54) < 0.5, "a line of the typed length: %g" % length)
sys.exit(0 if ok else 1)
PY
# The undo of the path took it off the screen, and the redo brought it back for the rectangle's grab.
if "$probe" "$work/undone-path.xwd" line $((wx + 100)) $((wy + 150)) $((wx + 200)) $((wy + 120)) >/dev/null; then
    fail "the undo of the path still shows its first edge"
fi
"$probe" "$work/undone-rectangle.xwd" line $((wx + 100)) $((wy + 150)) $((wx + 200)) $((wy + 120)) >/dev/null \
    || fail "the redone path does not show its first edge"
rm -rf "$work"
[ "$failures" -eq 0 ]
