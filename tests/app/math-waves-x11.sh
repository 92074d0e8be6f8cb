#!/bin/sh
# Waves drawn in the real program on the X11 platform, driven by xdotool as a user draws: View >
# Mathematical, the Sine Wave cell (row 9, column 0), a drag from (190, 190) to (310, 390) of the
# window: a wave standing upright in that box, its abscissa 120 long across the window, its values
# 200 high. Its period knob, on the middle line a sixth of the abscissa in from the box's left
# edge, dragged 4 points towards the centre (fewer cycles); the Knife dragged down across the
# box's middle; the Square Wave cell (row 8, column 0) and a second box to the left; Ctrl+S. The
# converter reads back two sine waves whose periods keep one wavelength and whose phases continue
# each other across the cut, and one square wave of five cycles; the screen grab shows ink at the
# crests that the saved period and phase predict, none on the upper edge where they predict a
# trough, and the square wave's first two runs on their edges. Then the
# square wave, clicked, through Tools > Convert > Filled Shape and Ctrl+S: the converter reads its
# line's band, straight lines round every corner, in its place; the SVG export writes the three as
# paths. Last the right sine piece, clicked on a crest, and Tools > Graphic Details: its math page
# shows the cycles and phase it was saved with.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

source="$work/waves.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1

# View > Mathematical: the View menu opened from its title, no row active; Mathematical is the
# row above Stellate.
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
choose_math_cell 9 0
box_drag 190 190 310 390
# The period handle of five cycles: 60 (1 - sqrt(0.198 / 7.998)) = 50.6 left of the centre.
drag $((wx + 199)) $((wy + 290)) $((wx + 203)) $((wy + 290))
# The Knife (Tools palette row 2, column 0) down across the box's middle, then the arrow again.
choose_tool 2 0
drag $((wx + 250)) $((wy + 150)) $((wx + 250)) $((wy + 430))
choose_tool 0 0
choose_math_cell 8 0
box_drag 40 190 140 390
# Nothing selected, so that no knob stands on the curves for the grab.
choose_tool 0 0
click_at $((wx + 420)) $((wy + 290))
settle
xwd -root -silent >"$work/waves.xwd"
save_drawing

saved=$(converted_json "$source") || fail "the converter does not read the saved drawing"
python3 - "${saved:-/dev/null}" "$work/waves.xwd" "$wx" "$wy" "$work/piece" <<'PY' || failures=$((failures + 1))
import json, math, sys
import screenprobe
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
    print("FAIL: no drawing read back:", error)
    sys.exit(1)
def number(g, key):
    return float(g[key])
def centre(g):
    x, y = g["CenterRotatedRect"].strip("{}").split(",")
    return float(x), float(y)
sines = [g for g in found if g["Class"] == "CLVSineWave"]
squares = [g for g in found if g["Class"] == "CLVSquareWave"]
problems = []
if len(sines) != 2 or len(squares) != 1:
    print("FAIL: not two sine waves and a square wave: %s" % [g["Class"] for g in found])
    sys.exit(1)
# The start side's piece is the right one (upright, the abscissa runs leftwards across the window).
b, a = sorted(sines, key=lambda g: -centre(g)[0])
ha, hb = number(a, "HeightRotatedRect"), number(b, "HeightRotatedRect")
pa, pb = number(a, "PeriodCyclicMath"), number(b, "PeriodCyclicMath")
fa, fb = number(a, "PhaseCyclicMath"), number(b, "PhaseCyclicMath")
if abs(ha + hb - 120) > 1.5:
    problems.append("the pieces are %g and %g high, not 120 together" % (ha, hb))
if abs(ha * pa - hb * pb) > 0.01 * ha * pa:
    problems.append("the pieces' wavelengths differ: %g and %g" % (ha * pa, hb * pb))
cycles = 120 / (ha * pa) if ha * pa > 0 else 0
if not 2 < cycles < 4.9:
    problems.append("the period drag left %g cycles, not fewer than five" % cycles)
# The angle at the joint, in cycles from each piece's centre: A's start and B's end agree.
joint = (-0.5 / pa - fa) - (0.5 / pb - fb)
if abs(joint - round(joint)) > 0.01:
    problems.append("the phases %g and %g do not continue each other (%g cycles apart)" % (fa, fb, joint))
# Window coordinates of canvas ones: the box was drawn about (250, 290) of the window.
ca, cb = centre(a), centre(b)
ox = (ca[0] - ha / 2 + cb[0] + hb / 2) / 2
_w, _h, pixel = screenprobe.read_xwd(sys.argv[2])
wx, wy = int(sys.argv[3]), int(sys.argv[4])
def ink_near(x, y, reach=3):
    return any(screenprobe.dark(pixel(wx + int(round(x)) + dx, wy + int(round(y)) + dy))
               for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))
crests = troughs = 0
# A crest of the right piece, where a click selects it, and the cycles and phase its details show.
picked = []
for g, h, p, f in ((a, ha, pa, fa), (b, hb, pb, fb)):
    c = centre(g)
    # v = (w/2) sin 2pi (u / (h p) - phase), the value up the window and the abscissa leftwards:
    # the crest (upper edge, y = 290 - 100) at a quarter cycle, the trough (lower edge) at three
    # quarters.
    for quarter, on_left in ((0.25, True), (0.75, False)):
        k = math.ceil(-0.5 / p - f - quarter)
        while (quarter + k + f) * h * p <= h / 2:
            u = (quarter + k + f) * h * p
            k += 1
            if abs(u) > h / 2 - 4:
                continue
            x = 250 + c[0] - ox - u
            if on_left:
                crests += 1
                if g is b and not picked:
                    picked.append("%d %d %.2f %.3f" % (round(x), 190, 1 / p, f))
                if not ink_near(x, 290 - 100):
                    problems.append("no ink at the predicted crest (%.1f, 190)" % x)
            else:
                troughs += 1
                if ink_near(x, 290 - 100, 2):
                    problems.append("ink on the upper edge at the predicted trough (%.1f, 190)" % x)
                if not ink_near(x, 290 + 100):
                    problems.append("no ink at the predicted trough (%.1f, 390)" % x)
if crests < 2:
    problems.append("only %d crests predicted" % crests)
square = squares[0]
if abs(number(square, "PeriodCyclicMath") - 0.2) > 1e-9 or abs(number(square, "PhaseCyclicMath") - 0.5) > 1e-9:
    problems.append("the square wave stores %s and %s" % (square["PeriodCyclicMath"], square["PhaseCyclicMath"]))
# Box 140 leftwards to 40, runs of 10: the first one low (lower edge), the next high (upper edge).
for (x, y, ink) in ((135, 390, True), (135, 190, False), (125, 190, True), (125, 390, False)):
    if ink_near(x, y, 2) != ink:
        problems.append("the square wave's %s at (%d, %d)" % ("ink missing" if ink else "ink found", x, y))
open(sys.argv[5], "w").write(picked[0] if picked else "")
for problem in problems:
    print("FAIL:", problem)
sys.exit(1 if problems else 0)
PY

# The square wave clicked on its first low run (on the lower edge) and Tools > Convert > Filled
# Shape (the submenu's row 31), then Ctrl+S: a filled shape in its place, the band of its line
# with straight sides round every corner, no curve in it.
click_at $((wx + 135)) $((wy + 390))
settle
choose_convert_item 31
click_at $((wx + 420)) $((wy + 290))
save_drawing
filled=$(converted_json "$source") || fail "the converter does not read the drawing saved after the conversion"
python3 - "${filled:-/dev/null}" <<'PY' || failures=$((failures + 1))
import json, re, sys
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
    print("FAIL: no drawing read back:", error)
    sys.exit(1)
classes = [g["Class"] for g in found]
others = [g for g in found if g["Class"] not in ("CLVSineWave", "CLVSquareWave")]
problems = []
if classes.count("CLVSineWave") != 2 or "CLVSquareWave" in classes or len(others) != 1:
    print("FAIL: not two sine waves and the square wave's filled shape: %s" % classes)
    sys.exit(1)
data = others[0].get("SVGPath", "")
commands = re.findall(r"[A-Za-z]", data)
numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", data)]
xs, ys = numbers[0::2], numbers[1::2]
if not commands or set(commands) - set("MLZz"):
    problems.append("the band is not straight lines only: %s" % sorted(set(commands)))
# Twenty-two corners, each with a point on either face.
if commands.count("L") < 40:
    problems.append("the band has %d lines, too few to go round 22 corners" % commands.count("L"))
# Round the box of 100 by 200, by the line's half width.
if xs and ys and not (95 < max(xs) - min(xs) < 106 and 195 < max(ys) - min(ys) < 206):
    problems.append("the band spans %g by %g, not the wave's 100 by 200" % (max(xs) - min(xs), max(ys) - min(ys)))
for problem in problems:
    print("FAIL:", problem)
sys.exit(1 if problems else 0)
PY

# The right piece clicked on a crest and Tools > Graphic Details: the last two fields of its math
# page, copied to the clipboard, show its cycles and phase as saved.
probe="$(dirname "$0")/screen-probe"
set -- $(cat "$work/piece" 2>/dev/null)
if [ "$#" -eq 4 ]; then
    want_cycles=$3 want_phase=$4
    found=$(details_drawer_fields $((wx + $1)) $((wy + $2)))
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 5 ]; then
        fail "Tools > Graphic Details shows no page for the sine wave ($found)"
    else
        shift $(($# - 2))
        shown=
        for y in "$1" "$2"; do
            click_at $((wx + 160)) "$y"
            xdotool key --clearmodifiers ctrl+a ctrl+c
            settle
            shown="$shown $(xclip -o -selection clipboard 2>/dev/null)"
        done
        echo "math page:$shown"
        [ "$shown" = " $want_cycles $want_phase" ] ||
            fail "the math page shows cycles and phase '$shown', not ' $want_cycles $want_phase'"
    fi
else
    fail "no crest of the right piece to click"
fi

kill -TERM "$pid"
wait "$pid"
mkdir -p "$work/svg"
"$program" -C -t svg -o "$work/svg" "$source" >/dev/null 2>&1 || fail "the converter writes no SVG"
paths=$(cat "$work"/svg/*.svg 2>/dev/null | grep -o "<path" | wc -l)
[ "$paths" -ge 3 ] || fail "the SVG holds $paths paths, not the three waves"
script_end "math waves: all checks passed"
