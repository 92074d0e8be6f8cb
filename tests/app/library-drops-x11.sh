#!/bin/sh
# Graphics dragged off a drawing onto a library palette, in the real program on the X11 platform
# under a window manager: a drawing of one rectangle; File > New Library opens an empty library's
# palette, which is moved over the right part of the drawing window; the rectangle is dragged off
# the canvas onto the palette's grid. The automation interface then lists the library with one
# element, and the drawing still holds its rectangle. Palettes are checked by their state (Xvfb
# grabs tool windows black), the canvas by its pixels.
# Run under with-display.sh and with-window-manager.sh with the program, the drawing of one
# rectangle and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/automation-rig.sh"
work="$home"
cp "$drawing" "$work/one.vlojson"
chmod 600 "$work/one.vlojson"

"$program" -platform xcb "$work/one.vlojson" >"$work/program.log" 2>&1 &
pid=$!
await_server || exit 1
window=$(front_drawing_window "one.vlojson") || { fail "no drawing window"; exit 1; }

# File > New Library: the third row of 22 points of the File menu, the menu bar's second title.
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xdotool mousemove $((wx + 75)) $((wy + 8)) click 1
settle
file_menu=$(open_menu "$window" $(xdotool search --onlyvisible --name "^Tools\$" 2>/dev/null))
[ -n "$file_menu" ] || { fail "the click on the menu bar opens no menu"; exit 1; }
set -- $(window_geometry "$file_menu")
xdotool mousemove $(($1 + 60)) $(($2 + 4 + 22 * 2 + 11)) click 1
palette=$(window_named "Untitled") || { fail "File > New Library shows no palette"; exit 1; }
settle
# Over the drawing window's right part, away from the rectangle: the canvas must still let the
# drag go there.
xdotool windowmove "$palette" $((wx + ww - 260)) $((wy + 120))
settle
set -- $(window_geometry "$palette")
px=$1 py=$2

# The rectangle, 200 by 80 at (100, 120) of the page, found from the page's corner.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xwd -root -silent >"$work/before.xwd"
corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 40)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
python3 "$probe" "$work/before.xwd" rect $((ox + 100)) $((oy + 120)) $((ox + 300)) $((oy + 200)) \
    || fail "the canvas does not show the rectangle where the drawing has it"

# Pressed on the rectangle's edge and dragged, slowly, off the canvas onto the palette's grid.
sx=$((ox + 100)) sy=$((oy + 160))
tx=$((px + 40)) ty=$((py + 40))
xdotool mousemove "$sx" "$sy"
settle
xdotool mousedown 1
steps=1
while [ "$steps" -le 24 ]; do
    xdotool mousemove $((sx + (tx - sx) * steps / 24)) $((sy + (ty - sy) * steps / 24))
    settle
    steps=$((steps + 1))
done
settle
xdotool mouseup 1
settle

answer=$(api GET /v1/libraries)
printf '%s' "$answer" | grep -q '"elementsCount": *1' \
    || fail "after the drop the open library does not hold one element: $answer"
xwd -root -silent >"$work/after.xwd"
python3 "$probe" "$work/after.xwd" rect $((ox + 100)) $((oy + 120)) $((ox + 300)) $((oy + 200)) \
    || fail "the drag off the canvas took the rectangle out of the drawing"

# The untitled library now holds an element, so a quit would ask whether to save it: the
# program is stopped outright instead.
kill -KILL "$pid"
wait "$pid" 2>/dev/null
pid=
[ "$failures" -eq 0 ] && echo "library drops: all checks passed"
exit "$failures"
