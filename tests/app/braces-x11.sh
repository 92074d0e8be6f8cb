#!/bin/sh
# A brace and a flow-chart symbol drawn in the real program on the X11 platform, driven by xdotool
# as a user draws: View > Charting, the Down Brace cell (row 3, column 1) and a box dragged from
# (100, 150) to (300, 250) of the window; its tip knob, in the middle of the lower edge, dragged 40
# points to the right; Tools > Flip > Flip Vertical; then a Paper (row 5, column 1) dragged from
# (350, 150) to (470, 250); Ctrl+S. The converter reads back one CLVUpBrace whose
# "TipBraceFraction" moved to about 0.7 and one CLVPaperChart, and the screen grab shows the
# flipped brace's tip on the upper edge where the fraction puts it, its arms' ends on the lower
# edge and no ink at its frame's upper corners, and the paper's fold. Last the converter turns an
# Intaglio SVG of two paths cut in at the corners into an inverted rounded and an inverted radius
# rectangle.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

source="$work/braces.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1
. "$(dirname "$0")/chart-palette-driving.sh"

open_chart_palette || { fail "View > Charting shows no palette"; kill "$pid"; exit 1; }
choose_chart_cell 3 1
drag $((wx + 100)) $((wy + 150)) $((wx + 300)) $((wy + 250))
# The tip knob of the new, selected brace: the middle of its lower edge.
drag $((wx + 200)) $((wy + 250)) $((wx + 240)) $((wy + 250))
choose_flip_item 2
choose_chart_cell 5 1
drag $((wx + 350)) $((wy + 150)) $((wx + 470)) $((wy + 250))
# A click on the empty page lets the selection go, so that no handle covers an outline.
click_at $((wx + 400)) $((wy + 450))
settle
xwd -root -silent >"$work/braces.xwd"
save_drawing
kill -TERM "$pid"
wait "$pid"

converted=$(converted_json "$source") || fail "the converter does not read the saved drawing"
tip=$(python3 - "${converted:-/dev/null}" <<'PY'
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
if classes != ["CLVPaperChart", "CLVUpBrace"]:
    print("FAIL: not the brace and the paper drawn: %s" % classes, file=sys.stderr)
    sys.exit(1)
brace = next(g for g in found if g["Class"] == "CLVUpBrace")
tip = float(brace.get("TipBraceFraction", "nan"))
# 40 points along a 200-point frame past the middle, give or take a snap.
if not 0.62 < tip < 0.78:
    print("FAIL: the dragged tip reads %s" % brace.get("TipBraceFraction"), file=sys.stderr)
    sys.exit(1)
if brace.get("ApproachBraceFraction") != "0.9" or brace.get("MiterBraceDegrees") != "30":
    print("FAIL: the brace's side or miter changed: %s" % brace, file=sys.stderr)
    sys.exit(1)
paper = next(g for g in found if g["Class"] == "CLVPaperChart")
if paper.get("CornerPaperChartFraction") != "0.15":
    print("FAIL: the paper's corner reads %s" % paper.get("CornerPaperChartFraction"), file=sys.stderr)
    sys.exit(1)
print(tip)
PY
) || failures=$((failures + 1))

python3 - "$work/braces.xwd" "$wx" "$wy" "${tip:-0.7}" <<'PY' || failures=$((failures + 1))
import sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
wx, wy, tip = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
def ink_near(x, y, reach=3):
    x, y = round(x), round(y)
    return any(screenprobe.dark(pixel(wx + x + dx, wy + y + dy)) for dx in range(-reach, reach + 1)
               for dy in range(-reach, reach + 1))
x, y, w, h = 100, 150, 200, 100
# Flipped upside down: the arms stand on the lower edge, the tip points up to the upper one.
expected = {"tip": (x + tip * w, y), "left arm's end": (x, y + h), "right arm's end": (x + w, y + h),
            "spine left of the tip": (x + (tip * w) / 2, y + 10),
            "paper's fold": (470 - 18, 160), "paper's lower left corner": (350, 250)}
problems = ["no outline at the %s %s" % (name, at) for name, at in expected.items() if not ink_near(*at)]
# A brace leaves its frame's upper corners empty, and the paper its folded-away corner.
for name, at in {"brace frame's upper left": (x + 2, y + 2), "brace frame's upper right": (x + w - 2, y + 2),
                 "paper's folded corner": (468, 152)}.items():
    if ink_near(*at, reach=1):
        problems.append("ink at the %s corner" % name)
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
mkdir -p "$work/svg"
"$program" -C -t vlojson -o "$work/svg" "$(dirname "$0")/../formats/data/svg/intaglio-inverted-corners.svg" \
    >"$work/svg.log" 2>&1 || fail "the converter refused the SVG: $(cat "$work/svg.log")"
python3 - "$work"/svg/*.vlojson <<'PY' || failures=$((failures + 1))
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
walk(json.load(open(sys.argv[1])))
classes = [g["Class"] for g in found]
radii = [[g.get("CLVRectRadius%d" % i) for i in range(4)] for g in found]
if classes != ["CLVInvRoundedRect", "CLVInvRadiusRect"] or radii[1] != ["5", "10", "15", "20"]:
    print("FAIL: the SVG reads as %s with radii %s" % (classes, radii))
    sys.exit(1)
PY
script_end "braces: all checks passed"
