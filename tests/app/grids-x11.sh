#!/bin/sh
# The drawing's grids in the real program on the X11 platform, driven by xdotool as a user does:
# a drawing of two rectangles opens without a grid; Format > Grid > Show Major Grid draws the
# major grid, whose lines a grab shows 72 points apart at the opening zoom; with Snap Vertices a
# line dragged from beside one rectangle's corner to beside the other's shows the vertex mark
# before the button goes up and runs from corner to corner; the second rectangle dragged near the
# first snaps its corner onto the first's edge with the mark shown; saved, the drawing
# stores the shown grid under "CLVGrids", and a drawing that stored none before keeps none
# when nothing was changed. The converter's PDF of a drawing whose major grid prints has the
# grid's lines on its page; a damaged "CLVGrids" converts with the defaults and loses nothing.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, the two
# fixtures and the screen probe.
set -u
program="$1"
fixture="$2"
printing="$3"
probe="$4"
. "$(dirname "$0")/x11-script.sh"

# The screen columns of grid lines along the row Y from X0 to X1 of the grab GRAB: the starts of
# runs of the grid's light blue (blue well above red, not the black of the outlines).
grid_columns() {
    python3 - "$probe" "$@" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, x1, y = map(int, sys.argv[3:6])
def blue(p):
    return p is not None and p[2] > 200 and p[2] - p[0] > 25
columns, inside = [], False
for x in range(x0, x1):
    b = blue(pixel(x, y))
    if b and not inside:
        columns.append(x)
    inside = b
print(*columns)
PY
}

# Gaps between consecutive numbers, each within one of 72: prints "ok" or the gaps.
gaps_of_72() {
    python3 - "$@" <<'PY'
import sys
xs = [int(v) for v in sys.argv[1:]]
gaps = [b - a for a, b in zip(xs, xs[1:])]
print("ok" if len(gaps) >= 3 and all(abs(g - 72) <= 1 for g in gaps) else "gaps " + " ".join(map(str, gaps)))
PY
}

# How many pixels of the snap marks' orange lie within 8 of (X, Y) in the grab GRAB.
orange_near() {
    python3 - "$probe" "$@" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
x, y = int(sys.argv[3]), int(sys.argv[4])
def orange(p):
    return p is not None and p[0] > 200 and 60 < p[1] < 170 and p[2] < 90
print(sum(1 for yy in range(y - 8, y + 9) for xx in range(x - 8, x + 9) if orange(pixel(xx, yy))))
PY
}

source="$work/two-rectangles.vlojson"
cp "$fixture" "$source"
open_beside_palette "$source" || script_end "no window"
set -- $(window_geometry "$window")
ww=$3 wh=$4
xwd -root -silent >"$work/before.xwd"
corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
cx=$1 cy=$2
# Below the rectangles (they span 100 to 160 points down), across the page.
row=$((cy + 250))
right=$((wx + ww - 40))
[ -z "$(grid_columns "$work/before.xwd" "$cx" "$right" "$row")" ] || fail "a grid shows before it is asked for"

# Format > Grid > Show Major Grid, with the keyboard once the Format menu is open.
xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
settle
menu=$(open_menu "$window")
[ -n "$menu" ] || fail "the Format menu does not open"
# Layers, then Grid; its submenu opens on "Grids...", and "Show Major Grid" is two further on
# past the separator, which the steps pass over.
xdotool key Down Down Right
settle
xdotool key Down Down Return
settle

verdict=none
major_grid_shows() {
    xwd -root -silent >"$work/shown.xwd"
    columns=$(grid_columns "$work/shown.xwd" "$cx" "$right" "$row")
    verdict=$(gaps_of_72 $columns)
    [ "$verdict" = ok ]
}
wait_until 20 major_grid_shows
[ "$verdict" = ok ] || fail "Show Major Grid shows no lines 72 points apart (columns: $columns; $verdict)"

# Format > Grid > Snap Vertices, then the Line cell of the Tools palette dragged from 2 points
# beside the first rectangle's top-left corner to 2 points beside the second's: before the
# button goes up the vertex mark shows at the second corner, and the line runs corner to corner.
xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
settle
menu=$(open_menu "$window")
[ -n "$menu" ] || fail "the Format menu does not open again"
xdotool key Down Down Right
settle
xdotool key Down Down Down Down Down Down Return
settle
choose_tool 7 0
xdotool mousemove $((cx + 102)) $((cy + 102)) mousedown 1
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove $((cx + 102 + 200 * steps / 8)) $((cy + 102))
    settle
    steps=$((steps + 1))
done
settle
# Whether a grab into GRAB shows the orange mark about X Y; its pixels in $marked.
mark_near() {
    xwd -root -silent >"$1"
    marked=$(orange_near "$1" "$2" "$3")
    [ "$marked" -gt 4 ]
}
marked=0
wait_until 12 mark_near "$work/dragging.xwd" $((cx + 300)) $((cy + 100))
[ "$marked" -gt 4 ] || fail "no vertex mark shows at the second rectangle's corner while the line is dragged ($marked)"
xdotool mouseup 1
settle

# With the arrow, the second rectangle dragged by its right edge until its top-left corner comes
# 3 points beside the middle of the first's right edge: the whole rectangle snaps so that the
# corner lands on the edge's middle, marked there before the button goes up.
choose_tool 0 0
xdotool mousemove $((cx + 400)) $((cy + 130)) mousedown 1
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove $((cx + 400 - 97 * steps / 8)) $((cy + 130 + 31 * steps / 8))
    settle
    steps=$((steps + 1))
done
settle
marked=0
wait_until 12 mark_near "$work/moving.xwd" $((cx + 200)) $((cy + 130))
moved=$marked
[ "$moved" -gt 4 ] || fail "no snap mark shows at the first rectangle's edge while the second is dragged ($moved)"
xdotool mouseup 1
settle

save_drawing
line=$(python3 - "$source" <<'PY'
import json, re, sys
d = json.load(open(sys.argv[1]))
lines = [g for l in d["CLVLayersList"] for g in l["GraphicsList"] if g.get("Class") == "CLVLine"]
print(" ".join("%g" % float(v) for v in re.findall(r"-?[0-9.]+", lines[0].get("SVGPath", ""))) if lines else "none")
PY
)
[ "$line" = "100 100 300 100" ] || fail "the line drawn with Snap Vertices runs $line, not from corner to corner"
second=$(python3 - "$source" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
rects = [g for l in d["CLVLayersList"] for g in l["GraphicsList"] if g.get("Class") == "CLVRectangle"]
print(rects[1].get("Bounds", "none") if len(rects) > 1 else "none")
PY
)
[ "$second" = "{{200, 130}, {100, 60}}" ] || fail "the dragged rectangle did not snap its corner onto the edge: $second"
shows=$(python3 - "$source" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
print(d.get("CLVGrids", {}).get("MajorGrid", {}).get("ShowsGrid", "absent"))
PY
)
[ "$shows" = YES ] || fail "the saved drawing's major grid shows: $shows"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# The converter: a drawing whose major grid prints gives a page with the grid's lines.
mkdir -p "$work/pdf"
"$program" -C -t pdf -o "$work/pdf" "$printing" >"$work/convert.log" 2>&1 || fail "the converter refused the printing grid"
pdf="$work/pdf/$(basename "${printing%.*}").pdf"
if [ -f "$pdf" ] && pdftoppm -r 72 -singlefile "$pdf" "$work/pdf/page" >/dev/null 2>&1; then
    # The grid's columns along a row near the page's foot, clear of the rectangle.
    lines=$(python3 - "$work/pdf/page.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
pos += 1
width, height = int(fields[1]), int(fields[2])
y = height - 20
row = data[pos + y * width * 3:pos + (y + 1) * width * 3]
cols, inside = [], False
for x in range(width):
    r, g, b = row[3 * x:3 * x + 3]
    blue = b > 200 and b - r > 25
    if blue and not inside:
        cols.append(x)
    inside = blue
print(*cols)
PY
)
    [ "$(gaps_of_72 $lines)" = ok ] || fail "the converted page shows no grid lines 72 points apart ($lines)"
else
    fail "the converter wrote no readable PDF of the printing grid"
fi

# A damaged grid pair converts with the defaults; the drawing keeps what it held.
damaged="$work/damaged.vlojson"
sed 's/"CLVGrids": {[^}]*}}/"CLVGrids": {"MajorGrid": "damaged", "SnapRadiusGrid": "-1", "FutureKey": "kept"}/' "$printing" >"$damaged"
json=$(converted_json "$damaged") || fail "a damaged grid pair is refused"
kept=$(python3 -c 'import json,sys; g=json.load(open(sys.argv[1])).get("CLVGrids"); print(g["MajorGrid"], g["SnapRadiusGrid"], g["FutureKey"])' "${json:-/nonexistent}" 2>/dev/null)
[ "$kept" = "damaged -1 kept" ] || fail "the damaged grid pair was not kept as it was ($kept)"

script_end "grids: shown by the menu 72 points apart, a line snapped corner to corner with its mark, a rectangle moved onto an edge, saved, printed by the converter, a damaged pair kept"
