#!/bin/sh
# Three more function curves drawn in the real program on the X11 platform, driven by xdotool as
# a user draws: View > Mathematical; the Gaussian cell, a drag from (90, 160) to (210, 360) of the
# window (a bell standing upright in that box, its abscissa 120 long across the window, its
# values 200 high), then its peak knob, on the middle of the upper edge, dragged 30 points left;
# the One Over X cell, drawn the same way in (390, 160) to (510, 360); the Logarithm cell, in
# (240, 380) to (360, 460). A click on the empty page, a screen grab, Ctrl+S. The grab shows ink
# where each curve must pass: the moved peak and the bell's two half-height points, the
# reciprocal's ends and its knee point, the logarithm's ends and its middle (from the knee read
# back); the converter reads back one CLVGaussianMath with a shift of -0.5, one CLVOneOverXMath
# with its knee 4 in 6 segments, and one CLVLogMath in 5 segments whose knee stays within its box.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

source="$work/families.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1


# View > Mathematical, as the first function-curve script opens it.
open_math_palette() {
    for downs in 4 5 6; do
        open_menu_titled "$window" View >/dev/null
        settle
        i=0
        while [ "$i" -lt "$downs" ]; do xdotool key Down; i=$((i + 1)); done
        xdotool key Return
        if math=$(window_named "Mathematical"); then
            set -- $(window_geometry "$math")
            mx=$1 my=$2 mw=$3 mh=$4
            return 0
        fi
        xdotool key Escape Escape
    done
    return 1
}

# A cell of the Mathematical palette: ten rows of four 42-point cells 8 apart, centred in it.
choose_math_cell() {
    xdotool mousemove $((mx + (mw - 192) / 2 + $2 * 50 + 21)) $((my + (mh - 492) / 2 + $1 * 50 + 21)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
}

# A shape's box: a drag from one corner X0 Y0 to the other X1 Y1.
box_drag() {
    drag $((wx + $1)) $((wy + $2)) $((wx + $3)) $((wy + $4))
    settle
}

open_math_palette || { fail "View > Mathematical shows no palette"; kill "$pid"; exit 1; }
choose_math_cell 7 0
box_drag 90 160 210 360
# The peak knob sits on the middle of the upper edge; 30 points left puts the peak a quarter of
# the abscissa along from the centre (shift -0.5).
drag $((wx + 150)) $((wy + 160)) $((wx + 120)) $((wy + 160))
settle
choose_math_cell 3 0
box_drag 390 160 510 360
choose_math_cell 4 2
box_drag 240 380 360 460
# Nothing selected, so that no knob stands in for the curve.
click_at $((wx + 620)) $((wy + 420))
settle
xwd -root -silent >"$work/families.xwd"
save_drawing

families=$(converted_json "$source") || fail "the converter does not read the saved drawing"
python3 - "${families:-/dev/null}" "$work/knee" <<'PY' || failures=$((failures + 1))
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if "Class" in node:
            found.append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
try:
    walk(json.load(open(sys.argv[1])))
except Exception as error:
    print("FAIL: no drawing read back:", error)
    sys.exit(1)
def one(name):
    curves = [g for g in found if g.get("Class") == name]
    if len(curves) != 1:
        print("FAIL: not one %s: %s" % (name, [g.get("Class") for g in found]))
        return None
    return curves[0]
problems = []
bell = one("CLVGaussianMath")
if bell is None or abs(float(bell.get("ShiftGaussianMath", "9")) + 0.5) > 0.03:
    problems.append("the bell's shift is not -0.5: %s" % (bell or {}).get("ShiftGaussianMath"))
reciprocal = one("CLVOneOverXMath")
if reciprocal is None or reciprocal.get("X_naught") != "4" or reciprocal.get("CubicSegments") != "6":
    problems.append("the reciprocal is not knee 4 in 6 segments: %s" % reciprocal)
logarithm = one("CLVLogMath")
knee = float((logarithm or {}).get("xShiftLogMath", "0"))
# The knee stays within its box (never above h/w), so at most 0.5.
if logarithm is None or not 0.001 <= knee <= 0.5 or logarithm.get("CubicSegments") != "5":
    problems.append("the logarithm is not a knee of at most 0.5 in 5 segments: %s" % logarithm)
else:
    open(sys.argv[2], "w").write(repr(knee))
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
python3 - "$work/families.xwd" "$wx" "$wy" "$work/knee" <<'PY' || failures=$((failures + 1))
import math, sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
wx, wy = int(sys.argv[2]), int(sys.argv[3])
def ink_near(x, y):
    return any(screenprobe.dark(pixel(wx + x + dx, wy + y + dy)) for dx in range(-3, 4) for dy in range(-3, 4))
# The logarithm's middle, from its stored knee c in its frame of values 80 high and abscissa
# 120 long: the argument runs from c
# to the X whose ratio (X - c) / ln(X / c) is h / w, at one scale on both axes.
try:
    c = float(open(sys.argv[4]).read())
except (OSError, ValueError):
    c = 0.5
w, h = 80.0, 120.0
lo, hi = c * (1 + 1e-9), c + 1
while (hi - c) / math.log(hi / c) < h / w:
    hi *= 10
for _ in range(200):
    mid = (lo + hi) / 2
    lo, hi = (mid, hi) if (mid - c) / math.log(mid / c) < h / w else (lo, mid)
s = (lo - c) / h
middle = math.log((lo + c) / 2 / c) / s - w / 2
# Each box upright about its centre (the abscissa leftwards, the values up): the bell's peak on
# the upper edge 30 left of the middle, the half-height points on the middle line 23.5 either side
# of it (2.3548 h / 12). The reciprocal: from its lower right corner to its upper left one,
# bending at u = 64 - sqrt(826.7) left of the centre, 77.9 above it. The logarithm: from its lower
# right corner to its upper left one, and its middle.
expected = {
    "bell peak": (120, 160), "bell upper half height": (144, 260), "bell lower half height": (96, 260),
    "reciprocal start": (508, 358), "reciprocal knee": (415, 338), "reciprocal end": (392, 162),
    "logarithm start": (358, 382), "logarithm middle": (300, round(420 - middle)), "logarithm end": (242, 458),
}
problems = [name for name, (x, y) in expected.items() if not ink_near(x, y)]
for p in problems:
    print("FAIL: no curve drawn at the", p)
# And none in the bell's middle, between its half-height points, off the curve.
if ink_near(120, 210) or ink_near(120, 310):
    print("FAIL: ink across the bell where no curve passes")
    problems.append("blank")
sys.exit(1 if problems else 0)
PY
kill -TERM "$pid"
wait "$pid"
script_end "math curve families: all checks passed"
