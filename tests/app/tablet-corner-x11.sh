#!/bin/sh
# The Tablet palette and the frame corner in the real program on the X11 platform, as a user
# reaches them: Format > Tablet... opens the palette, whose pen action becomes "Pressure" and whose
# Min Width slider is dragged; the Corner cell of the Tools palette draws a corner, Tools > Convert
# > Arc turns it into an arc, and a second corner is drawn and kept. Ctrl+S saves: the file holds
# the tablet as changed, the arc about the first corner's corner point and the second corner; the
# screen grab shows the kept corner's curve; the converter writes the drawing as DXF with the
# corner's quarter ellipse and the arc.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
source="$drawing"
cp "$empty_drawing" "$drawing"
open_beside_palette "$drawing" || exit 1

# Format > Tablet..., near the menu's end: the menu opened with a click, then chosen from the
# keyboard (Up from the bottom; an item not built yet is passed over), Transfer... below it.
shown_window() {
    wait_until 3 not window_gone "$1" && xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
tablet=
for ups in "Up Up" "Up"; do
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    xdotool key $ups Return
    tablet=$(shown_window "Tablet") && break
    # Another palette came: put it away again.
    xdotool key Escape
done
if [ -n "$tablet" ]; then
    # Out of the drawing's way, below the page.
    xdotool windowmove "$tablet" 760 560
    settle
    set -- $(window_geometry "$tablet")
    tx=$1 ty=$2 tw=$3
    # The pen action pop-up, the first row of the Pressure tab: opened, then one item down.
    click_at $((tx + tw * 3 / 4)) $((ty + 55))
    xdotool key Down Return
    settle
    # The Min Width slider, the row below: its handle (at 0.5 of 0 to 5 points) dragged right.
    drag $((tx + 98)) $((ty + 82)) $((tx + 150)) $((ty + 82))
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    # The same item hides the palette again, so that the menus after it are told apart.
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    xdotool key $ups Return
    settle
    shown_window "Tablet" >/dev/null && fail "Format > Tablet... does not hide the palette again"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
else
    fail "Format > Tablet... shows no Tablet palette"
fi

# The Corner cell, the Tools palette's last row: a corner from (200, 200) to (300, 260), then
# Tools > Convert > Arc on it.
choose_tool 12 0
drag $((wx + 200)) $((wy + 200)) $((wx + 300)) $((wy + 260))
choose_convert_item 25
# A second corner, kept: from (400, 200) to (480, 280).
choose_tool 12 0
drag $((wx + 400)) $((wy + 200)) $((wx + 480)) $((wy + 280))
settle
xwd -root -silent >"$work/corner.xwd"
save_drawing
kill -TERM "$pid"
wait "$pid"

python3 - "$drawing" <<'PY' || failures=$((failures + 1))
import json, sys
document = json.load(open(sys.argv[1]))
found = {}
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") in ("CLVArc", "CLVCorner"):
            found.setdefault(node["Class"], []).append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(document)
problems = []
tablet = document.get("CLVTablet")
if not isinstance(tablet, dict):
    problems.append("the saved drawing keeps no CLVTablet")
else:
    if tablet.get("PenAction") != "Pressure":
        problems.append(f"PenAction {tablet.get('PenAction')!r}, not 'Pressure'")
    if abs(float(tablet.get("PenMin", "0.5")) - 0.5) < 1e-9:
        problems.append("the Min Width slider's click left PenMin at 0.5")
arcs, corners = found.get("CLVArc", []), found.get("CLVCorner", [])
if len(arcs) != 1:
    problems.append(f"{len(arcs)} arcs saved, not the converted corner")
else:
    radius = float(arcs[0]["ClArcRadius"])
    if abs(radius - 60) > 1.5:
        problems.append(f"the arc's radius is {radius}, not the corner's height 60")
if len(corners) != 1:
    problems.append(f"{len(corners)} corners saved, not one")
else:
    width = float(corners[0]["WidthRotatedRect"])
    if abs(width - 80) > 1.5:
        problems.append(f"the corner's width is {width}, not 80")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY

# The kept corner's quarter ellipse about its corner point (480, 200): radii 80 and 80.
python3 - "$work/corner.xwd" $((wx + 480)) $((wy + 200)) <<'PY' || failures=$((failures + 1))
import math, sys
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
cx, cy = int(sys.argv[2]), int(sys.argv[3])
def dark_near(angle):
    x, y = cx + 80 * math.cos(angle), cy + 80 * math.sin(angle)
    return any(screenprobe.dark(pixel(round(x) + dx, round(y) + dy)) for dx in range(-3, 4) for dy in range(-3, 4))
missing = [a for a in range(100, 171, 10) if not dark_near(math.radians(a))]
if missing:
    print("FAIL: no corner curve drawn at", missing, "degrees about its corner point")
sys.exit(1 if missing else 0)
PY

mkdir -p "$work/dxf"
"$program" -C -t dxf -o "$work/dxf" "$drawing" >"$work/dxf.log" 2>&1 || fail "the converter failed on the saved drawing"
dxf=$(ls "$work"/dxf/*.dxf 2>/dev/null | head -n 1)
if [ -z "$dxf" ]; then
    fail "no DXF written"
else
    # The open corner at smoothness 1 is a true quarter ellipse, and so is the elliptical arc.
    curves=$(tr -d '\r' <"$dxf" | grep -cx "ELLIPSE\|ARC")
    [ "$curves" -ge 2 ] || fail "the DXF holds $curves ellipses and arcs, not the corner's and the arc's"
fi

script_end "tablet and corner: all checks passed"
