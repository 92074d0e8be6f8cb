#!/bin/sh
# Two straight walls whose ends snap together and join, drawn through the real program on the
# X11 platform as a user draws them: on an empty drawing the Technical palette's Wall cell drags
# a wall from (100, 100) to (300, 100); a second wall dragged from 3 points beside that end,
# (303, 103), down to (300, 260) stays free of the first without snapping. With Format > Grid >
# Snap Vertices on, the same second wall drawn again starts exactly on the first wall's end, and
# the two walls join there: the first's end and the second's start mated, with joined corners.
# Run under xvfb-run and a window manager with the program, an empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved walls, one line each: "x0 y0 x1 y1 startMated endMated SL EL ER SR", corner shapes
# with their spaces taken out.
saved_walls() {
    python3 - "$1" <<'PY'
import json, re, sys
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") != "CLVWallLine":
            continue
        spec = graphic.get("WallSpecification", {})
        path = numbers(graphic.get("SVGPath", ""))
        shapes = [spec.get(k, "-").replace(" ", "") for k in
                  ("StartLeftWallEndStyle", "EndLeftWallEndStyle", "EndRightWallEndStyle", "StartRightWallEndStyle")]
        print(*("%g" % v for v in path[:2] + path[-2:]), spec.get("StartMatedWalls", "NO"),
              spec.get("EndMatedWalls", "NO"), *shapes)
PY
}

save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
    saved_walls "$drawing" >"$work/walls"
    echo "$1: $(tr '\n' ';' <"$work/walls")"
}

open_empty_drawing snap.vlojson
opened=$?
if [ "$opened" -eq 0 ]; then
    if open_technical_palette; then
        wall_cell
        drag $((ox + 100)) $((oy + 100)) $((ox + 300)) $((oy + 100))
        # Without snapping, a wall begun 3 points off the end stays where it was begun.
        wall_cell
        drag $((ox + 303)) $((oy + 103)) $((ox + 300)) $((oy + 260))
        save_now "drawn without snapping"
        if [ "$(wc -l <"$work/walls")" -eq 2 ]; then
            set -- $(sed -n 2p "$work/walls")
            [ "$1 $2" = "303 103" ] || fail "without snapping: the second wall starts at $1 $2, not 303 103"
            [ "$5" = NO ] || fail "without snapping: the second wall's start is joined"
        else
            fail "without snapping: not two walls"
        fi
        # Edit > Undo takes the second wall away again.
        xdotool key --clearmodifiers ctrl+z
        settle
        save_now "second wall undone"
        [ "$(wc -l <"$work/walls")" -eq 1 ] || fail "second wall undone: not one wall left"
        # Format > Grid > Snap Vertices.
        xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
        settle
        if [ -n "$(open_menu "$window")" ]; then
            xdotool key Down Down Right
            settle
            xdotool key Down Down Down Down Down Down Return
            settle
        else
            fail "the Format menu does not open"
        fi
        wall_cell
        drag $((ox + 303)) $((oy + 103)) $((ox + 300)) $((oy + 260))
        xdotool mousemove $((ox + 500)) $((oy + 450)) click 1
        settle
        save_now "drawn with Snap Vertices"
        if [ "$(wc -l <"$work/walls")" -eq 2 ]; then
            set -- $(sed -n 1p "$work/walls")
            [ "$3 $4" = "300 100" ] || fail "snapped: the first wall ends at $3 $4, not 300 100"
            [ "$6" = YES ] || fail "snapped: the first wall's end is not joined"
            [ "$8" = JoinedBevel ] || fail "snapped: the first wall's outside end corner is $8, not Joined Bevel"
            set -- $(sed -n 2p "$work/walls")
            [ "$1 $2" = "300 100" ] || fail "snapped: the second wall starts at $1 $2, not on the first's end"
            [ "$5" = YES ] || fail "snapped: the second wall's start is not joined"
            [ "$7" = JoinedBevel ] || fail "snapped: the second wall's outside start corner is $7, not Joined Bevel"
        else
            fail "snapped: not two walls"
        fi
    else
        fail "the toolbar's Tech item opened no Technical palette"
    fi
elif [ "$opened" -eq 2 ]; then
    fail "no page in the window"
else
    fail "no drawing window"
fi
kill -TERM "$pid"
wait "$pid"

script_end "two walls' ends snapped together and joined"
