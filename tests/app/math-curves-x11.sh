#!/bin/sh
# Function curves and turned ovals drawn in the real program on the X11 platform, driven by
# xdotool as a user draws: View > Mathematical, the Adjustable Parabola cell, a drag from (50, 240)
# to (250, 360) of the window (the curve's box: it stands upright in it, its ends in the upper
# corners and its vertex on the lower edge's middle); the vertex knob dragged 30 points left
# towards the lower left corner; Ctrl+S. The converter reads back one CLVAdjustParabolic with a
# positive shift and "CubicSegments" "2", and the screen grab shows ink at the vertex and at both
# ends of the curve. Then the Tools palette's Rotatable Oval cell, an oval drawn the same way,
# Edit > Undo and Redo, Tools > Flip > Flip Horizontal and Ctrl+S: the converter writes an
# "ellipse" with a "transform" to SVG.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

source="$work/curves.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || exit 1


# View > Mathematical: the View menu opened from its title, no row active; Mathematical is the
# row above Stellate.
open_math_palette() {
    for downs in 4 5 6; do
        open_menu_titled "$window" View "$palette" >/dev/null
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

# Chooses Tools > Flip > the item ROW down in the Flip menu (Transform... is 0, rows of 22
# points): the Tools menu opened with a click on its title, the pointer resting on Flip (the
# third row) to open the submenu, and a click on the item.
choose_flip_item() {
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    settle
    # The Tools and Mathematical palettes that stay open are no menus.
    tools=$(open_menu "$window" "$palette" ${math:-})
    [ -n "$tools" ] || { fail "the click on Tools opens no menu"; return 1; }
    set -- "$1" $(window_geometry "$tools")
    xdotool mousemove $(($2 + 60)) $(($3 + 11 + 22 * 2))
    settle
    flip=$(open_menu "$window" "$palette" ${math:-} "$tools")
    [ -n "$flip" ] || { fail "the Flip submenu does not open"; return 1; }
    row=$1
    set -- $(window_geometry "$flip")
    xdotool mousemove $(($1 + 20)) $(($2 + 11 + 22 * 2))
    settle
    xdotool mousemove $(($1 + 40)) $(($2 + 11 + 22 * row))
    settle
    xdotool click 1
    settle
}

open_math_palette || { fail "View > Mathematical shows no palette"; kill "$pid"; exit 1; }
choose_math_cell 0 3
box_drag 50 240 250 360
# The vertex knob sits on the middle of the lower edge; dragged left towards the lower corner.
drag $((wx + 150)) $((wy + 360)) $((wx + 120)) $((wy + 360))
settle
xwd -root -silent >"$work/parabola.xwd"
save_drawing

python3 - "$work/parabola.xwd" "$wx" "$wy" <<'PY' || failures=$((failures + 1))
import sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
wx, wy = int(sys.argv[2]), int(sys.argv[3])
def ink_near(x, y):
    return any(screenprobe.dark(pixel(wx + x + dx, wy + y + dy)) for dx in range(-3, 4) for dy in range(-3, 4))
# The vertex moved 30 points along the lower edge towards the left, the far end in the upper right
# corner, the near end on the left edge, lowered from the upper left corner.
problems = [name for name, (x, y) in {"vertex": (120, 360), "far end": (250, 240), "near end": (50, 325)}.items()
            if not ink_near(x, y)]
for p in problems:
    print("FAIL: no curve drawn at its", p)
sys.exit(1 if problems else 0)
PY

parabola=$(converted_json "$source") || fail "the converter does not read the saved drawing"
python3 - "${parabola:-/dev/null}" <<'PY' || failures=$((failures + 1))
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if "Class" in node and node["Class"] not in ("CLVLayer",):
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
curves = [g for g in found if g.get("Class") == "CLVAdjustParabolic"]
if len(curves) != 1:
    print("FAIL: not one adjustable parabola: %s" % [g.get("Class") for g in found])
    sys.exit(1)
curve = curves[0]
problems = []
if not float(curve.get("xShiftParabolaMath", "0")) > 0:
    problems.append("the shift is not positive: %s" % curve.get("xShiftParabolaMath"))
if curve.get("CubicSegments") != "2":
    problems.append("the segments are not 2: %s" % curve.get("CubicSegments"))
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

# A turned oval from the Tools palette, undone and redone, flipped and saved.
choose_tool 13 0
box_drag 350 260 550 340
xdotool key ctrl+z
settle
xdotool key ctrl+shift+z
settle
choose_flip_item 1
save_drawing
grep -q CLVRotatedOval "$source" || fail "the saved drawing holds no turned oval"
kill -TERM "$pid"
wait "$pid"

mkdir -p "$work/svg"
"$program" -C -t svg -o "$work/svg" "$source" >/dev/null 2>&1 || fail "the converter writes no SVG"
python3 - "$work/svg" <<'PY' || failures=$((failures + 1))
import glob, re, sys
files = glob.glob(sys.argv[1] + "/*.svg")
text = open(files[0]).read() if files else ""
ellipses = re.findall(r"<ellipse[^>]*>", text)
if not ellipses or not any("transform=" in e for e in ellipses):
    print("FAIL: no turned ellipse in the SVG:", ellipses)
    sys.exit(1)
if "<path" not in text:
    print("FAIL: the parabola is not written as a path")
    sys.exit(1)
sys.exit(0)
PY
script_end "math curves: all checks passed"
