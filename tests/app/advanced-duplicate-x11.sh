#!/bin/sh
# Edit > Duplicate > Advanced Duplicate... in the real program on the X11 platform, driven by
# xdotool as a user does: a drawing of one 12-point square, selected; the sheet's rectangular
# array set to 3 across by 2 down at 20 points; Duplicate makes five copies, and Edit > Repeat
# makes the same array of those five (twenty-five more). Saved, the drawing holds 31 rectangles,
# and the canvas shows the squares on a grid of 5 by 3 cells 20 points apart, by pixels.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, the drawing
# and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The rectangles in the saved drawing, one "X Y" a line.
saved_rectangles() {
    python3 - "$1" <<'PY'
import json, re, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") == "CLVRectangle":
            x, y = (float(v) for v in re.findall(r"-?[0-9.]+", graphic["Bounds"])[:2])
            print(f"{x:g} {y:g}")
PY
}

source="$work/one-small-rectangle.vlojson"
cp "$fixture" "$source"
open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2

# Select All, then Edit > Duplicate > Advanced Duplicate...: Edit is the menu bar's third title;
# its seventeen items are of one height with thin separators, Duplicate the tenth; Advanced
# Duplicate is the third item of its submenu.
xdotool key --clearmodifiers ctrl+a
settle
xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
settle
palettes=$(xdotool search --onlyvisible --name "^(Technical|Tools|Annotation|Mathematical)\$" 2>/dev/null)
edit=$(open_menu "$window" $palettes)
[ -n "$edit" ] || { fail "the Edit menu does not open"; kill "$pid"; script_end ""; }
set -- $(window_geometry "$edit")
pitch=$((($4 - 4) / 17))
row_y=$(($2 + 9 * pitch + 3 + pitch / 2))
xdotool mousemove $(($1 + 40)) "$row_y"
settle
duplicate=$(open_menu "$window" "$edit" $palettes)
[ -n "$duplicate" ] || { fail "Edit > Duplicate opens no submenu"; xdotool key Escape Escape; kill "$pid"; script_end ""; }
set -- $(window_geometry "$duplicate")
[ "$4" -lt $((5 * pitch)) ] || fail "the submenu opened is not Duplicate (height $4)"
xdotool mousemove $(($1 + 30)) "$row_y"
settle
xdotool mousemove $(($1 + 40)) $(($2 + 2 + 2 * pitch + pitch / 2))
settle
xdotool click 1
sheet=$(window_named "Advanced Duplicate") || { fail "Advanced Duplicate shows no sheet"; kill "$pid"; script_end ""; }
settle
# The sheet opens on its rectangular array, typing in the across count: count, offset, the down
# switch, count, offset; Return duplicates.
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "3"
xdotool key --clearmodifiers Tab ctrl+a
xdotool type --delay 30 "20"
xdotool key --clearmodifiers Tab Tab ctrl+a
xdotool type --delay 30 "2"
xdotool key --clearmodifiers Tab ctrl+a
xdotool type --delay 30 "20"
xdotool key --clearmodifiers Return
settle
xdotool search --onlyvisible --name "^Advanced Duplicate\$" >/dev/null 2>&1 && fail "the sheet stays open after Duplicate"

# Edit > Repeat, by its key.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+y
settle
save_drawing
count=$(saved_rectangles "$source" | wc -l)
# One square, five copies, and the five copies copied five times each.
[ "$count" -eq 31 ] || fail "the saved drawing holds $count rectangles, not 31"
cells=$(saved_rectangles "$source" | sort -u | wc -l)
[ "$cells" -eq 15 ] || fail "the saved rectangles stand in $cells places, not the 15 of a 5 by 3 grid"

# By pixels, with the selection cleared by a click on empty page: every cell of the grid holds a
# square, and the space between two cells is empty.
xdotool mousemove $((ox + 400)) $((oy + 350)) click 1
settle
xwd -root -silent >"$work/grid.xwd"
row=0
while [ "$row" -lt 3 ]; do
    column=0
    while [ "$column" -lt 5 ]; do
        x=$((ox + 100 + 20 * column)) y=$((oy + 100 + 20 * row))
        python3 "$probe" "$work/grid.xwd" rect "$x" "$y" $((x + 12)) $((y + 12)) >"$work/cell.txt" ||
            fail "no square at column $column, row $row: $(head -n 2 "$work/cell.txt" | tr '\n' ' ')"
        column=$((column + 1))
    done
    row=$((row + 1))
done
gap=$(python3 "$probe" "$work/grid.xwd" ink $((ox + 114)) $((oy + 102)) $((ox + 118)) $((oy + 150)))
[ "$gap" -eq 0 ] || fail "the space between the first two columns shows $gap dark pixels"
beyond=$(python3 "$probe" "$work/grid.xwd" ink $((ox + 202)) $((oy + 100)) $((ox + 240)) $((oy + 160)))
[ "$beyond" -eq 0 ] || fail "the canvas shows $beyond dark pixels right of the grid"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "advanced duplicate and repeat: 31 rectangles on a 5 by 3 grid"
