#!/bin/sh
# The library palette in the real program on the X11 platform, under a window manager, driven as
# a user drives it: a drawing of two rectangles; File > New Library opens an empty library's
# palette; both rectangles selected and added; the first element dragged onto the canvas, which
# then pictures three rectangles; the palette switched to buttons, the first button clicked and a
# drag on the canvas places the element again; Ctrl+S in the palette saves shapes.vlojsonlib
# through its Save As dialog; the program quits. Started again with that file its palette opens
# and the automation interface lists the library's two elements. A truncated library opens with
# its message, its palette's own menu bar opens the File menu, and its file holds the same bytes
# after its palette is closed. Palettes are checked by their state
# (Xvfb grabs tool windows black), the canvas by its pixels.
# Run under with-display.sh and with-window-manager.sh with the program, the drawing of two
# rectangles and the screen probe.
set -u
program="$1"
rectangles="$2"
probe="$3"
. "$(dirname "$0")/automation-rig.sh"
work="$home"
cp "$rectangles" "$work/two.vlojson"
chmod 600 "$work/two.vlojson"

# The dark pixels of the window's inside in a grab of the screen.
ink_of_window() {
    xwd -root -silent > "$work/screen.xwd"
    set -- $(window_geometry "$1")
    python3 "$probe" "$work/screen.xwd" ink "$1" $(($2 + 80)) $(($1 + $3)) $(($2 + $4))
}
# The graphics of a saved drawing: their count.
graphics_in() {
    python3 -c 'import json, sys; print(sum(len(l.get("GraphicsList", [])) for l in json.load(open(sys.argv[1]))["CLVLayersList"]))' "$1"
}
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    settle
}

"$program" -platform xcb "$work/two.vlojson" >"$work/program.log" 2>&1 &
pid=$!
await_server || exit 1
window=$(front_drawing_window "two.vlojson") || { fail "no drawing window"; exit 1; }

# File > New Library: the third row of 22 points of the File menu, the menu bar's second title.
set -- $(window_geometry "$window")
xdotool mousemove $(($1 + 75)) $(($2 + 8)) click 1
settle
file_menu=$(open_menu "$window" $(xdotool search --onlyvisible --name "^Tools\$" 2>/dev/null))
[ -n "$file_menu" ] || { fail "the click on the menu bar opens no menu"; exit 1; }
set -- $(window_geometry "$file_menu")
xdotool mousemove $(($1 + 60)) $(($2 + 4 + 22 * 2 + 11)) click 1
palette=$(window_named "Untitled") || { fail "File > New Library shows no palette"; exit 1; }
settle
xdotool windowmove "$palette" 20 60
settle

# Both rectangles selected in the drawing, then the add button: the first of the band's three.
activate "$window"
ink_before=$(ink_of_window "$window")
xdotool key --clearmodifiers ctrl+a
settle
set -- $(window_geometry "$palette")
px=$1 py=$2 pw=$3 ph=$4
button=$(((pw - 16 - 8) / 3))
xdotool mousemove $((px + 8 + button / 2)) $((py + ph - 64 + 13)) click 1
settle
answer=$(api GET /v1/libraries)
printf '%s' "$answer" | grep -q '"elementsCount": *2' \
    || fail "after the add the open library does not hold two elements: $answer"

# The first element dragged out of the grid onto the drawing's canvas.
set -- $(window_geometry "$window")
activate "$window"
xdotool key --clearmodifiers Escape
drag $((px + 24)) $((py + 24)) $(($1 + $3 / 2)) $(($2 + $4 - 120))
settle
ink_after=$(ink_of_window "$window")
[ "$ink_after" -gt $((ink_before + 200)) ] \
    || fail "the canvas pictures no third rectangle after the drop (ink $ink_before, then $ink_after)"
activate "$window"
xdotool key --clearmodifiers ctrl+s
settle
[ "$(graphics_in "$work/two.vlojson")" = 3 ] || fail "the drawing holds $(graphics_in "$work/two.vlojson") graphics, not three"

# The pop-up switches the palette to buttons (its third item, by keyboard); the first button,
# clicked below the columns view that shows at the top, arms the placing tool, and a drag on the
# canvas places the element there as a library placement of the dragged size.
activate "$palette"
set -- $(window_geometry "$palette")
px=$1 py=$2 pw=$3 ph=$4
xdotool mousemove $((px + pw / 2)) $((py + ph - 21)) click 1
settle
for key in Down Down Down Return; do xdotool key "$key"; settle; done
settle
set -- $(window_geometry "$palette")
xdotool mousemove $(($1 + 10)) $(($2 + $4 / 2)) click 1
settle
set -- $(window_geometry "$window")
activate "$window"
drag $(($1 + $3 / 2)) $(($2 + $4 / 2)) $(($1 + $3 / 2 + 120)) $(($2 + $4 / 2 + 90))
settle
xdotool key --clearmodifiers ctrl+s
settle
placed=$(python3 -c 'import json, sys; print(" ".join(g.get("Class", "") for l in json.load(open(sys.argv[1]))["CLVLayersList"] for g in l.get("GraphicsList", [])))' "$work/two.vlojson")
case " $placed " in
    *" CLVLibCreateGraphic "*) ;;
    *) fail "a drag after the library button placed nothing (the drawing holds: $placed)" ;;
esac

# Ctrl+S with the palette active saves the library, through its dialog, JSON first.
activate "$palette"
xdotool key --clearmodifiers ctrl+s
if dialog=$(window_named "Save As"); then
    activate "$dialog"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$work/shapes"
    xdotool key --clearmodifiers Return
    window_named "shapes" >/dev/null || fail "the palette does not take the saved library's name"
else
    fail "Ctrl+S in the untitled library's palette shows no dialog"
fi
[ -s "$work/shapes.vlojsonlib" ] || fail "no shapes.vlojsonlib was written"
activate "$window"
xdotool key --clearmodifiers ctrl+q
wait_until 20 process_gone "$pid"
kill -0 "$pid" 2>/dev/null && { fail "Ctrl+Q did not quit"; kill -TERM "$pid"; }
wait "$pid" 2>/dev/null
pid=

# Started again with the library: its palette opens and the interface lists two elements.
head -c 300 "$work/shapes.vlojsonlib" > "$work/broken.vlojsonlib"
cp "$work/broken.vlojsonlib" "$work/broken.expected"
"$program" -platform xcb "$work/shapes.vlojsonlib" "$work/broken.vlojsonlib" >"$work/program.log" 2>&1 &
pid=$!
await_server || exit 1
window_named "shapes" >/dev/null || fail "the library given at launch shows no palette"
answer=$(api POST /v1/libraries --data-binary "{\"path\": \"$work/shapes.vlojsonlib\"}")
[ "$(status_of "$answer")" = 200 ] || fail "the open library answered $answer"
[ "$(json_field "$(body_of "$answer")" '["elementsCount"]')" = 2 ] || fail "the saved library reads $answer"
[ "$(json_field "$(body_of "$answer")" '["paletteOpen"]')" = True ] || fail "the saved library shows in no palette: $answer"

# The truncated library: said in an alert, shown empty under its name, and left as it was once
# its palette is closed with File > Close (Ctrl+W), which acts on the active palette.
grep -q 'broken.vlojsonlib' "$work/program.log" || fail "the truncated library was not said: $(cat "$work/program.log")"
if alert=$(window_named 'The library "broken.vlojsonlib" could not be read.*'); then
    activate "$alert"
    xdotool key --clearmodifiers Return
    settle
else
    fail "the truncated library shows no alert"
fi
if broken=$(window_named "broken"); then
    activate "$broken"
    # The palette shows the main menu in its own bar, as a drawing window does: a click on its
    # File title (the bar's second, where a drawing window's stands) opens the File menu.
    set -- $(window_geometry "$broken")
    xdotool mousemove $(($1 + 75)) $(($2 + 8)) click 1
    settle
    palette_menu=$(open_menu "$broken")
    [ -n "$palette_menu" ] || fail "a click on the palette's menu bar opens no menu"
    xdotool key Escape
    settle
    activate "$broken"
    xdotool key --clearmodifiers ctrl+w
    wait_until 20 window_gone broken
    xdotool search --onlyvisible --name '^broken$' >/dev/null 2>&1 && fail "Ctrl+W leaves the truncated library's palette open"
else
    fail "the truncated library shows no palette"
fi
cmp -s "$work/broken.vlojsonlib" "$work/broken.expected" || fail "the truncated library was written over when its palette closed"
kill -TERM "$pid"
wait "$pid"
pid=
cmp -s "$work/broken.vlojsonlib" "$work/broken.expected" || fail "the truncated library was written over at quit"
[ "$failures" -eq 0 ] && echo "library palette: all checks passed"
exit "$failures"
