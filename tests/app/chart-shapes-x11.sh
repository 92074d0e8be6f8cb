#!/bin/sh
# Chart shapes drawn in the real program on the X11 platform, driven by xdotool as a user draws:
# View > Charting, the Down Trapezoid cell (row 9, column 1) and a box dragged from (100, 150) to
# (260, 230) of the window; its lean knob, on the lower edge a quarter in, dragged 24 points to the
# right; Tools > Flip > Flip Vertical; then a Down Triangle (row 8, column 1) and a Down Tear-Off
# (row 2, column 1) dragged out beside it; Ctrl+S. The converter reads back one CLVUpTrapezoid
# with the dragged "LeanWidthFraction", a CLVTriangleDown and a CLVDownTearOff, and the screen grab
# shows the flipped trapezoid's outline at the corners its lean predicts, its upper edge short of
# the frame's corners, and the triangle's apex.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"
. "$(dirname "$0")/chart-palette-driving.sh"

source="$work/charts.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1

open_chart_palette || { fail "View > Charting shows no palette"; kill "$pid"; exit 1; }
choose_chart_cell 9 1
drag $((wx + 100)) $((wy + 150)) $((wx + 260)) $((wy + 230))
# The lean knob of the new, selected trapezoid: a quarter of 160 in from the lower left corner.
drag $((wx + 140)) $((wy + 230)) $((wx + 164)) $((wy + 230))
choose_flip_item 2
choose_chart_cell 8 1
drag $((wx + 320)) $((wy + 150)) $((wx + 440)) $((wy + 250))
choose_chart_cell 2 1
drag $((wx + 500)) $((wy + 150)) $((wx + 620)) $((wy + 250))
# A click on the empty page lets the selection go, so that no handle covers an outline.
click_at $((wx + 400)) $((wy + 450))
settle
xwd -root -silent >"$work/charts.xwd"
save_drawing
kill -TERM "$pid"
wait "$pid"

converted=$(converted_json "$source") || fail "the converter does not read the saved drawing"
lean=$(python3 - "${converted:-/dev/null}" <<'PY'
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if "Class" in node and node["Class"] != "CLVLayer":
            found.append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
try:
    walk(json.load(open(sys.argv[1])))
except Exception as error:
    print("FAIL: no drawing read back:", error, file=sys.stderr)
    sys.exit(1)
classes = sorted(g["Class"] for g in found)
if classes != ["CLVDownTearOff", "CLVTriangleDown", "CLVUpTrapezoid"]:
    print("FAIL: not the three chart shapes drawn: %s" % classes, file=sys.stderr)
    sys.exit(1)
trapezoid = next(g for g in found if g["Class"] == "CLVUpTrapezoid")
lean = float(trapezoid.get("LeanWidthFraction", "nan"))
# 24 points along a 160-point frame past the quarter, give or take a snap.
if not 0.3 < lean < 0.45:
    print("FAIL: the dragged lean reads %s" % trapezoid.get("LeanWidthFraction"), file=sys.stderr)
    sys.exit(1)
print(lean)
PY
) || failures=$((failures + 1))

python3 - "$work/charts.xwd" "$wx" "$wy" "${lean:-0.25}" <<'PY' || failures=$((failures + 1))
import sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
wx, wy, lean = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
def ink_near(x, y, reach=3):
    x, y = round(x), round(y)
    return any(screenprobe.dark(pixel(wx + x + dx, wy + y + dy)) for dx in range(-reach, reach + 1)
               for dy in range(-reach, reach + 1))
x, y, w, h = 100, 150, 160, 80
# Flipped upside down: the short edge on top, lean w in from each side.
expected = {"upper left vertex": (x + lean * w, y), "upper right vertex": (x + w - lean * w, y),
            "lower right corner": (x + w, y + h), "lower left corner": (x, y + h),
            "left side's middle": (x + lean * w / 2, y + h / 2), "triangle's apex": (380, 250)}
problems = ["no outline at the %s %s" % (name, at) for name, at in expected.items() if not ink_near(*at)]
# The upper edge stops short of the frame's corners.
for name, at in {"upper left": (x + 4, y), "upper right": (x + w - 4, y)}.items():
    if ink_near(*at, reach=1):
        problems.append("the outline reaches the frame's %s corner: not flipped by the lean" % name)
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
script_end "chart shapes: all checks passed"
