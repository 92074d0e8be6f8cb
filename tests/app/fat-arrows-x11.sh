#!/bin/sh
# Fat arrows and drums drawn in the real program on the X11 platform, driven by xdotool as a user
# draws: View > Charting, the Right Fat Arrow cell (row 0, column 0) and a box dragged from
# (100, 200) to (300, 280) of the window; its knob 9, at the head's base on the shaft's upper side,
# dragged 40 points left with Ctrl held (the head's length alone); Tools > Flip > Rotate +90°; then
# a Down Drum (row 4, column 1) dragged from (420, 150) to (520, 300) and its bow knob dragged 30
# points up; Ctrl+S. The converter reads back one CLVDownFatArrow whose "CLVTipWidthFraction"
# changed and whose "CLVBaseHeightFraction" is still 0.4, and one CLVDownDrum with a deeper bow;
# its SVG has the arrow as a polygon and the drum as an open path; the screen grab shows the turned
# arrow's tip and head where its fractions put them, and the drum's faces.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"
. "$(dirname "$0")/chart-palette-driving.sh"

source="$work/arrows.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1

open_chart_palette || { fail "View > Charting shows no palette"; kill "$pid"; exit 1; }
choose_chart_cell 0 0
drag $((wx + 100)) $((wy + 200)) $((wx + 300)) $((wy + 280))
# Knob 9 of the new, selected right arrow: the head's base 30% of 200 in from the tip, the shaft's
# upper side 40% of 80 about the middle; Ctrl moves the head's base alone.
xdotool keydown ctrl
drag $((wx + 240)) $((wy + 224)) $((wx + 200)) $((wy + 224))
xdotool keyup ctrl
settle
choose_flip_item 3
choose_chart_cell 4 1
drag $((wx + 420)) $((wy + 150)) $((wx + 520)) $((wy + 300))
# The bow knob: the near face's inner apex, twice an eighth of 150 above the bottom edge.
drag $((wx + 470)) $((wy + 262)) $((wx + 470)) $((wy + 232))
# A click on the empty page lets the selection go, so that no handle covers an outline.
click_at $((wx + 400)) $((wy + 450))
settle
xwd -root -silent >"$work/arrows.xwd"
save_drawing
kill -TERM "$pid"
wait "$pid"

converted=$(converted_json "$source") || fail "the converter does not read the saved drawing"
fractions=$(python3 - "${converted:-/dev/null}" <<'PY'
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
if classes != ["CLVDownDrum", "CLVDownFatArrow"]:
    print("FAIL: not the arrow turned down and the drum: %s" % classes, file=sys.stderr)
    sys.exit(1)
arrow = next(g for g in found if g["Class"] == "CLVDownFatArrow")
drum = next(g for g in found if g["Class"] == "CLVDownDrum")
tip = float(arrow.get("CLVTipWidthFraction", "nan"))
problems = []
# 40 points more of a 200-point length: 0.5, give or take a snap.
if not 0.4 < tip < 0.6:
    problems.append("the dragged tip reads %s" % arrow.get("CLVTipWidthFraction"))
if arrow.get("CLVBaseHeightFraction") != "0.4":
    problems.append("Ctrl changed the base too: %s" % arrow.get("CLVBaseHeightFraction"))
bow = float(drum.get("DrumBowFraction", "nan"))
if not 0.16 < bow < 0.3:
    problems.append("the dragged bow reads %s" % drum.get("DrumBowFraction"))
for p in problems:
    print("FAIL:", p, file=sys.stderr)
if problems:
    sys.exit(1)
print(tip, bow)
PY
) || failures=$((failures + 1))
set -- ${fractions:-0.5 0.225}
tip=$1 bow=$2

mkdir -p "$work/svg"
"$program" -C -t svg -o "$work/svg" "$source" >"$work/svg.log" 2>&1 || fail "the converter writes no SVG: $(cat "$work/svg.log")"
python3 - "$work/svg" <<'PY' || failures=$((failures + 1))
import glob, sys
import xml.etree.ElementTree as ET
files = glob.glob(sys.argv[1] + "/*.svg")
if not files:
    print("FAIL: no SVG written")
    sys.exit(1)
root = ET.parse(files[0]).getroot()
tags = [element.tag.split("}")[-1] for element in root.iter()]
polygons = [e for e in root.iter() if e.tag.endswith("polygon")]
paths = [e for e in root.iter() if e.tag.endswith("path")]
problems = []
if len(polygons) != 1 or len(polygons[0].get("points", "").split()) < 7:
    problems.append("the arrow is no seven-point polygon: %s" % tags)
open_paths = [p for p in paths if "z" not in p.get("d", "z").lower()]
if not open_paths:
    problems.append("no open path for the drum: %s" % [p.get("d") for p in paths])
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

python3 - "$work/arrows.xwd" "$wx" "$wy" "$tip" "$bow" <<'PY' || failures=$((failures + 1))
import sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
wx, wy, tip, bow = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
def ink_near(x, y, reach=3):
    x, y = round(x), round(y)
    return any(screenprobe.dark(pixel(wx + x + dx, wy + y + dy)) for dx in range(-reach, reach + 1)
               for dy in range(-reach, reach + 1))
# The right arrow in (100, 200, 200, 80) turned a quarter about its centre (200, 240): a down
# arrow in (160, 140, 80, 200), its head from y0 = 140 + (1 - tip) * 200 to the tip (200, 340).
x, y, w, h = 160, 140, 80, 200
y0 = y + (1 - tip) * h
expected = {"tip": (x + w / 2, y + h), "head's left corner": (x, y0), "head's right corner": (x + w, y0),
            "head's left side's middle": (x + w / 4, (y0 + y + h) / 2),
            "shaft's left side": (x + 0.3 * w, (y + y0) / 2), "shaft's tail": (x + w / 2, y)}
# The drum in (420, 150, 100, 150): its near face's outer apex and far apex, and a side's middle.
e = bow * 150
expected.update({"drum's near apex": (470, 300), "drum's far apex": (470, 150), "drum's left side": (420, 225),
                 "drum's near face's inner apex": (470, 300 - 2 * e)})
problems = ["no outline at the %s %s" % (name, at) for name, at in expected.items() if not ink_near(*at)]
# Nothing where the right arrow's tip was, nor beyond the turned tip.
for name, at in {"right arrow's tip": (300, 240), "below the tip": (200, 350)}.items():
    if ink_near(*at, reach=1):
        problems.append("ink at the %s %s: the arrow was not turned" % (name, at))
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
script_end "fat arrows and drums: all checks passed"
