#!/bin/sh
# Palettes stay in front of the drawing window, as a new user meets them: a new drawing, Tools >
# Pattern, Gradient Fill and Arrows opened and each moved aside (as they open over the menu bar),
# then three clicks on the canvas: after each, xwininfo's tree (front first) lists every palette
# above the drawing window. Export's window-modal sheet opens above the palettes and stays above
# one that is clicked. Run under xvfb-run with a window manager, with the program.
set -u
program="$1"
. "$(dirname "$0")/x11-script.sh"

# The stacking of the program's framed windows, front first: their titles, one a line.
stacked_titles() {
    xwininfo -root -tree | sed -n 's/^        0x[0-9a-f]* "\([^"]*\)": ("velloran".*/\1/p'
}
# Whether window title A is listed in front of title B.
in_front_of() {
    stacked_titles | awk -v a="$1" -v b="$2" '$0 == a && !seen {front = 1} $0 == b {seen = 1} END {exit !front}'
}

"$program" -platform xcb >"$work/run.log" 2>&1 &
pid=$!
window=$(window_named "Untitled") || { fail "no drawing window"; kill "$pid"; script_end ""; }
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
palettes="Patterns
Gradient Fill
Arrows"
# Tools menu rows (its separators thin) and where each palette is put.
for entry in "10 Patterns 200 420" "14 Gradient_Fill 700 420" "12 Arrows 1150 420"; do
    set -- $entry
    row=$1 title=$(echo "$2" | tr _ ' ') px=$3 py=$4
    click_at $((wx + 256)) $((wy + 8))
    menu=$(open_menu "$window" $(xdotool search --onlyvisible --name '^(Tools|Patterns|Gradient Fill|Arrows)$'))
    [ -n "$menu" ] || { fail "the Tools menu does not open"; continue; }
    set -- $(window_geometry "$menu")
    click_at $(($1 + 60)) $(($2 + 2 + row * ($4 - 4) / 24 + 11))
    palette=$(window_named "$title") || { fail "Tools shows no $title palette"; continue; }
    xdotool windowmove "$palette" "$px" "$py"
    settle
done

# Three clicks on the canvas beside the palettes, each with the tree read after it.
for spot in "300 250" "1300 250" "600 200"; do
    set -- $spot
    click_at "$1" "$2"
    echo "after a click at $1 $2: $(stacked_titles | tr '\n' '|')"
    echo "$palettes" | while read -r title; do
        in_front_of "$title" "Untitled" || echo "$title"
    done >"$work/behind"
    [ -s "$work/behind" ] && fail "behind the drawing window after a click at $1 $2: $(tr '\n' ' ' <"$work/behind")"
done

# A second drawing window, made smaller and put aside; the palettes stand over whichever drawing
# window was clicked last.
xdotool key --clearmodifiers ctrl+n
if second=$(window_named "Untitled 2"); then
    xdotool windowsize "$second" 600 400
    xdotool windowmove "$second" 980 560
    settle
    for spot in "1400 900 Untitled_2" "400 250 Untitled"; do
        set -- $spot
        click_at "$1" "$2"
        drawing=$(echo "$3" | tr _ ' ')
        echo "after a click on $drawing: $(stacked_titles | tr '\n' '|')"
        echo "$palettes" | while read -r title; do
            in_front_of "$title" "$drawing" || echo "$title"
        done >"$work/behind"
        [ -s "$work/behind" ] && fail "behind $drawing after a click on it: $(tr '\n' ' ' <"$work/behind")"
    done
else
    fail "Ctrl+N shows no second drawing window"
fi

# A sheet of the drawing window opens above the palettes and stays there when one is clicked.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+shift+e
if window_named "Export" >/dev/null; then
    settle
    click_at 1300 700
    echo "with the sheet up, after a click on Arrows: $(stacked_titles | tr '\n' '|')"
    echo "$palettes" | while read -r title; do
        in_front_of "Export" "$title" || echo "$title"
    done >"$work/above"
    [ -s "$work/above" ] && fail "the Export sheet is not above: $(tr '\n' ' ' <"$work/above")"
    xdotool key --clearmodifiers Escape
else
    fail "Ctrl+Shift+E shows no Export sheet"
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "palettes in front: passed"
