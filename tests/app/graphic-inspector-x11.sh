#!/bin/sh
# The graphic inspector in the real program, driven by xdotool as a user drives it: a drawing of
# two layers (Plan, active, with a red rectangle; Notes with a white one) opened; Tools > Graphic
# Inspector shows the inspector; Plan's row clicked and opened with Right, its rectangle's row
# selected with Down, and the preview beside the outline shows the red rectangle in its cell (by
# pixels); the rectangle's row dragged onto Notes' row, and Ctrl+S in the drawing: the saved
# drawing holds both rectangles on Notes, the red one in front, and none on Plan. Run under xvfb-run with a window
# manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
export PROBE="$probe"
. "$(dirname "$0")/x11-script.sh"

source="$work/two-layers.vlojson"
cp "$drawing" "$source"
"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "two-layers.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2

# Tools > Graphic Inspector, the Tools menu's last item; the Tools palette is no menu.
palette=$(window_named "Tools")
xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
settle
tools=$(open_menu "$window" "$palette")
[ -n "$tools" ] || fail "the click on Tools opens no menu"
set -- $(window_geometry "${tools:-$window}")
click_at $(($1 + 60)) $(($2 + $4 - 15))
inspector=$(window_named "Vello Look: two-layers") || fail "Tools > Graphic Inspector shows no inspector"

if [ -n "${inspector:-}" ]; then
    xdotool windowmove "$inspector" 60 560
    settle
    set -- $(window_geometry "$inspector")
    ix=$1 iy=$2 iw=$3 ih=$4
    # A click on the outline below its rows gives it the focus; Home selects the first row,
    # Plan's, Right opens it, and Down selects the rectangle's row below it.
    click_at $((ix + 300)) $((iy + ih - 80))
    xdotool key --clearmodifiers Home
    settle
    xdotool key --clearmodifiers Right
    settle
    xdotool key --clearmodifiers Down
    settle
    # The selected row: the band of the selection colour down the outline's first column, in
    # grabs taken until two in a row show the same band (a busy machine takes the keys late).
    last=
    band=none
    selected_band_settled() {
        xwd -root -silent >"$work/selected.xwd"
        band=$(python3 - "$work/selected.xwd" $((ix + 100)) "$iy" $((iy + ih)) <<'PY'
import os, sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[1])
x, top, bottom = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
band = [y for y in range(top, bottom) if (lambda p: p and p[2] > p[0] + 60 and p[2] > 120)(pixel(x, y))]
print(f"{band[0]} {band[-1]}" if band else "none")
PY
)
        [ "$band" != none ] && [ "$band" = "$last" ] && return 0
        last=$band
        return 1
    }
    wait_until 30 selected_band_settled
    set -- $band
    if [ "$1" = none ]; then
        fail "no row shows selected in the outline"
    else
        rowtop=$1 rowbottom=$2
        rowheight=$((rowbottom - rowtop + 1))
        echo "selected row: $rowtop to $rowbottom"
        # The preview: the right part of the window; the selected rectangle fills its cell in red.
        red=$(python3 - "$work/selected.xwd" $((ix + iw - 270)) $((iy + 40)) $((ix + iw - 10)) $((iy + ih - 10)) <<'PY'
import os, sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
reds = [(x, y) for y in range(y0, y1, 2) for x in range(x0, x1, 2)
        if (lambda p: p and p[0] > 200 and p[1] < 80 and p[2] < 80)(pixel(x, y))]
if not reds:
    print("none")
else:
    xs = [x for x, _ in reds]
    ys = [y for _, y in reds]
    print(min(xs), min(ys), max(xs), max(ys))
PY
)
        echo "preview red: $red"
        set -- $red
        if [ "$1" = none ]; then
            fail "the preview does not show the selected red rectangle"
        else
            # The rectangle is 160 by 100: its picture keeps that shape in its cell.
            width=$(($3 - $1)) height=$(($4 - $2))
            [ "$width" -gt 60 ] && [ $((width * 10 / height)) -ge 13 ] && [ $((width * 10 / height)) -le 19 ] ||
                fail "the preview's red picture is not the rectangle's shape ($red)"
        fi
        # Notes' row is the one after the rectangle's: drag the rectangle's row onto its middle.
        drag $((ix + 100)) $((rowtop + rowheight / 2)) $((ix + 100)) $((rowbottom + rowheight / 2 + 1))
        settle
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    save_drawing
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
python3 - "$source" <<'PY' || fail "the saved drawing does not hold the rectangle on Notes"
import json, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
seen = [(layer["LayerName"], [g["GraphicID"] for g in layer.get("GraphicsList", [])]) for layer in layers]
print("saved:", seen)
names = [name for name, _ in seen]
plan, notes = seen[names.index("Plan")][1], seen[names.index("Notes")][1]
assert plan == [], seen
assert notes == ["00000032", "00000031"], seen
PY

script_end "graphic inspector: passed"
