#!/bin/sh
# Match traits in the real program on the X11 platform, driven by xdotool as a user drives it: a
# drawing of two red rectangles and a blue one between them is opened and the first red one
# clicked; Edit > Match Traits… shows the palette, whose switches are found on a screen grab:
# "Color and Style" switched on, its row opened, then "Fill" opened and its "Color" switched on;
# Apply selects the other red rectangle too, Edit > Delete and Ctrl+S leave only the blue one in
# the saved drawing. Run under xvfb-run with a window manager, the program, the drawing and
# screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
source="$work/rectangles.vlojson"
cp "$drawing" "$source"

# Boxes of one colour in a grab, inside X Y WIDTH HEIGHT: "X0 Y0 X1 Y1" per box, left to right.
# The colour is red or blue; boxes are told apart by the columns between them.
cat >"$work/boxes.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
colour = sys.argv[3]
wx, wy, ww, wh = map(int, sys.argv[4:8])
def wanted(p):
    if p is None:
        return False
    r, g, b = p[:3]
    return (r > 220 and g < 40 and b < 40) if colour == "red" else (b > 220 and r < 40 and g < 40)
columns = {}
for x in range(wx, wx + ww, 2):
    ys = [y for y in range(wy + 60, wy + wh, 2) if wanted(pixel(x, y))]
    if len(ys) > 10:
        columns[x] = (min(ys), max(ys))
boxes, current = [], None
for x in sorted(columns):
    if current and x - current[2] <= 2:
        current = [current[0], min(current[1], columns[x][0]), x, max(current[3], columns[x][1])]
    else:
        if current:
            boxes.append(current)
        current = [x, columns[x][0], x, columns[x][1]]
if current:
    boxes.append(current)
print(" ".join("%d,%d,%d,%d" % tuple(box) for box in boxes))
PY

# The switches of the outline in a grab of the palette X Y WIDTH HEIGHT: "X,Y,ON" per row from the
# top, the middle of each rounded track (grey when off, the highlight when on).
cat >"$work/switches.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
px, py, pw, ph = map(int, sys.argv[3:7])
def kind(p):
    if p is None:
        return None
    r, g, b = p[:3]
    if abs(r - g) < 6 and abs(g - b) < 6 and 170 <= r <= 200:
        return "off"
    if b > 150 and r < 90 and 100 < g < 180:
        return "on"
    return None
# The tracks lie in the Include column, the 75 points left of the scroll bar, under the column
# titles: the rows where one run of track pixels as long as a switch crosses it.
rows = []
for y in range(py + 30, py + ph - 40):
    found = [(x, kind(pixel(x, y))) for x in range(px + pw - 105, px + pw - 30)]
    run = [x for x, k in found if k]
    if 20 <= len(run) <= 60 and run[-1] - run[0] < 70:
        rows.append((y, (run[0] + run[-1]) // 2, [k for x, k in found if k][0]))
switches, last = [], -10
for y, x, k in rows:
    if y - last > 3:
        switches.append([y, y, x, k])
    else:
        switches[-1][1] = y
    last = y
print(" ".join("%d,%d,%s" % (x, (top + bottom) // 2, k) for top, bottom, x, k in switches))
PY

grab() { xwd -root -silent >"$work/$1.xwd"; echo "$work/$1.xwd"; }

"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "rectangles.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
# Its title bar on the screen, as the window manager places a new window: a window moved to the
# screen's top before it was framed sits with its frame above the screen.
set -- $(window_geometry "$window")
xdotool windowmove "$window" "$1" 40
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
reds=$(python3 "$work/boxes.py" "$probe" "$(grab start)" red "$wx" "$wy" "$ww" "$wh")
echo "red boxes: $reds"
set -- $(echo "$reds" | tr ',' ' ')
if [ $# -ne 8 ]; then
    fail "the drawing does not show two red rectangles ($reds)"
else
    click_at $((($1 + $3) / 2)) $((($2 + $4) / 2))
    # Edit, the third title of the menu bar; Match Traits… is its sixteenth row, under three
    # separators (rows of 21 points, separators of 5, below the bar's 19).
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    click_at $((wx + 160)) $((wy + 19 + 341))
    if ! palette=$(window_named "Match"); then
        fail "Edit > Match Traits… shows no palette"
    else
        settle
        set -- $(window_geometry "$palette")
        px=$1 py=$2 pw=$3 ph=$4
        switches=$(python3 "$work/switches.py" "$probe" "$(grab palette)" "$px" "$py" "$pw" "$ph")
        echo "switches: $switches"
        set -- $(echo "$switches" | tr ',' ' ')
        if [ $# -ne 24 ]; then
            fail "the palette shows no eight families with their switches ($switches)"
        else
            # Color and Style on; its name selected, its row opened, then Fill's.
            click_at "$1" "$2"
            click_at $((px + 60)) "$2"
            xdotool key --clearmodifiers Right Down Right
            settle
            switches=$(python3 "$work/switches.py" "$probe" "$(grab opened)" "$px" "$py" "$pw" "$ph")
            echo "opened: $switches"
            set -- $(echo "$switches" | tr ',' ' ')
            # Rows: Color and Style, Fill, Color, Winding Rule, Outline, ...
            [ "$3" = on ] || fail "Color and Style is not shown on"
            click_at "$7" "$8"
            switches=$(python3 "$work/switches.py" "$probe" "$(grab switched)" "$px" "$py" "$pw" "$ph")
            echo "switched: $switches"
            set -- $(echo "$switches" | tr ',' ' ')
            [ "$6" = on ] && [ "$9" = on ] || fail "Fill and its Color are not shown on ($switches)"
            # Apply: the button after the outline.
            xdotool key --clearmodifiers Tab space
            settle
        fi
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    # Edit > Delete, the eighth row of the menu, under one separator.
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    click_at $((wx + 160)) $((wy + 19 + 163))
    save_drawing
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$source" <<'PY' || fail "the saved drawing does not hold the blue rectangle alone"
import json, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0].get("GraphicsList", [])
seen = [g["GraphicID"] for g in graphics]
print("saved:", seen)
assert seen == ["00000022"], seen
PY

script_end "match traits: passed"
