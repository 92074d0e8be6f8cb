#!/bin/sh
# The spelling panel and the word it shows, driven by xdotool under a window manager on a
# desktop-sized screen, as a new user meets them: a drawing with a misspelled word in the page's
# middle, zoomed in twice; Text > Spelling > Check Document finds the word and shows the panel.
# The panel is then put over the middle of the window, where the check brings a word it finds,
# and the view scrolled so that the word shows beside it; Check Document again: the screen shows
# the word's red mark, and the panel's frame stays off it. Run under xvfb-run with a window
# manager, the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/$(basename "$drawing")"
cp "$drawing" "$source"

# "X Y WIDTH HEIGHT" of the longest run of the spelling mark's red on the screen's rectangle
# X0 Y0 X1 Y1, "none" when it shows no run of 12 pixels.
marked_word() {
    xwd -root -silent >"$work/grab.xwd"
    python3 - "$work/grab.xwd" "$@" <<'PY'
import sys
import screenprobe
_, _, pixel = screenprobe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
def red(rgb):
    return rgb is not None and rgb[0] > 180 and rgb[0] - rgb[1] > 70 and abs(rgb[1] - rgb[2]) < 40
best = (0, 0, 0)
for y in range(y0, y1):
    run = 0
    for x in range(x0, x1):
        run = run + 1 if red(pixel(x, y)) else 0
        if run > best[0]:
            best = (run, x - run + 1, y)
print(f"{best[1]} {best[2] - 14} {best[0]} 16" if best[0] >= 12 else "none")
PY
}

# Text > Spelling > Check Document, with clicks on the window's menu bar: Spelling is the Text
# menu's row 412 points down, Check Document the submenu's third row.
check_document() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    click_at $((wx + 157)) $((wy + 8))
    text_menu=$(open_menu "$window" "$palette" ${panel:-})
    [ -n "$text_menu" ] || { fail "the Text menu does not open"; return 1; }
    set -- $(window_geometry "$text_menu")
    xdotool mousemove $(($1 + 50)) $(($2 + 412))
    spelling_menu=$(open_menu "$window" "$palette" "$text_menu" ${panel:-})
    [ -n "$spelling_menu" ] || { fail "Spelling opens no submenu"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$spelling_menu")
    xdotool mousemove $(($1 + 20)) $(($2 + 10))
    settle
    click_at $(($1 + 60)) $(($2 + 54))
}

open_beside_palette "$source" || script_end ""
set -- $(window_geometry "$window")
ww=$3 wh=$4
canvas="$((wx + 10)) $((wy + 100)) $((wx + ww - 30)) $((wy + wh - 40))"
xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))
xdotool key --clearmodifiers i
settle
xdotool key --clearmodifiers i
settle

check_document
panel=$(window_named "Spelling") || { fail "Check Document shows no spelling panel"; script_end ""; }
settle
# The panel over the window's middle from a little above it, the view scrolled four wheel steps
# down: the word shows above the panel.
xdotool windowmove "$panel" $((wx + ww / 2 - 200)) $((wy + wh / 2 - 40))
settle
xdotool mousemove $((wx + 200)) $((wy + wh - 100))
xdotool click 5 click 5 click 5 click 5
settle
set -- $(window_geometry "$panel")
px0=$(($1 - 6)) py0=$(($2 - 30)) px1=$(($1 + $3 + 6)) py1=$(($2 + $4 + 6))
before=$(marked_word $canvas)
echo "the word before the second check: $before; the panel's frame: $px0 $py0 $px1 $py1"
[ "$before" != none ] || fail "the scrolled view shows no marked word beside the panel"

check_document
settle
set -- $(window_geometry "$panel")
px0=$(($1 - 6)) py0=$(($2 - 30)) px1=$(($1 + $3 + 6)) py1=$(($2 + $4 + 6))
after=$(marked_word $canvas)
echo "the word after the second check: $after; the panel's frame: $px0 $py0 $px1 $py1"
if [ "$after" = none ]; then
    fail "after Check Document no marked word shows: the panel covers it or it is out of view"
else
    set -- $after
    if [ "$1" -lt "$px1" ] && [ $(($1 + $3)) -gt "$px0" ] && [ "$2" -lt "$py1" ] && [ $(($2 + $4)) -gt "$py0" ]; then
        fail "the spelling panel's frame ($px0 $py0 $px1 $py1) stands over the marked word ($after)"
    fi
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "the spelling panel beside its word: passed"
