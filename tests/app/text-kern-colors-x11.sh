#!/bin/sh
# Text > Style > Tighten and Text > Text Colors through the real program on the X11 platform, as
# a user would: in a drawing of a two-run DejaVu Sans text area, the text is selected with a
# click and tightened eight times from the menu bar: the grab shows it narrower, and undoing
# every step gives its first width back. Text > Text Colors > Color offers the colour list; a
# colour of its second group draws the text in that colour, Undo gives the black back, and a
# click on the Color item itself changes nothing. Run under xvfb-run with the program, the
# drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The ink of a screen rectangle of a grab: "LEFT RIGHT DARK COLOURED", where DARK counts the
# pixels of the text and COLOURED those of them that are not grey.
cat >"$work/ink.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
# "CLV_Graphic_Handle", "CLV_Text_Stretch", "CLV_Text_Link" and "CLV_Text_Rotate_Handle".
knobs = [(41, 112, 235), (51, 153, 230), (77, 191, 77), (230, 128, 51)]
def knob(p):
    return p is not None and any(all(abs(a - b) < 12 for a, b in zip(p, k)) for k in knobs)
left, right, dark, coloured = x1, x0, 0, 0
for y in range(y0, y1):
    for x in range(x0, x1):
        p = pixel(x, y)
        # The theme's knobs of a selected text area (its handles, stretch and link knobs, their
        # outlines and edges) are no ink of the text: the area can stay selected while measured.
        if not p or sum(p) > 3 * 200 or any(knob(pixel(x + dx, y + dy)) for dx in range(-3, 4) for dy in range(-3, 4)):
            continue
        grey = max(p) - min(p) <= 60
        if not grey:
            coloured += 1
        if sum(p) < 3 * 160 or not grey:
            dark += 1
            left, right = min(left, x), max(right, x)
print(left, right, dark, coloured)
PY

# Opens the Text menu of the menu bar (through the Edit menu beside it): sets tx ty.
open_text_menu() {
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    edit=$(open_menu "$window")
    [ -n "$edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    xdotool key Right
    settle
    text=$(open_menu "$window" "$edit")
    [ -n "$text" ] || text=$(open_menu "$window")
    [ -n "$text" ] || { fail "the Text menu does not open"; return 1; }
    set -- $(window_geometry "$text")
    tx=$1 ty=$2
}

# Opens the submenu under the pointer at Y in the menu at X: sets sub sx sy.
open_submenu_at() {
    xdotool mousemove $(($1 + 40)) $(($2))
    settle
    sub=$(open_menu "$window" $3)
    [ -n "$sub" ] || { fail "no submenu opens at $1 $2"; return 1; }
    set -- $(window_geometry "$sub")
    sx=$1 sy=$2
}

# The ink of the first text area with nothing selected, as "$left $right $dark $coloured";
# the text is selected again afterwards.
measure() {
    xdotool mousemove $((ox + 600)) $((oy + 500)) click 1
    settle
    xwd -root -silent >"$work/$1.xwd"
    set -- $(python3 "$work/ink.py" "$probe" "$work/$1.xwd" $((ox + 98)) $((oy + 96)) $((ox + 400)) $((oy + 124)))
    left=$1 right=$2 dark=$3 coloured=$4
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle
}

source="$work/text.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    measure before
    width_before=$((right - left)) dark_before=$dark
    [ "$dark" -gt 50 ] || fail "the text does not show ($dark dark pixels)"

    # Text > Style (the third row) > Tighten (the eleventh row, after two separators), eight times.
    for step in 1 2 3 4 5 6 7 8; do
        open_text_menu || break
        open_submenu_at "$tx" $((ty + 55)) "$text" || break
        xdotool mousemove $((sx + 40)) $((sy + 190))
        settle
        xdotool click 1
        settle
    done
    measure tightened
    # About ten characters before the last, each an eighth of a point closer eight times.
    [ $((right - left)) -le $((width_before - 6)) ] ||
        fail "the tightened text is not narrower: $width_before pixels wide before, $((right - left)) after"
    for step in 1 2 3 4 5 6 7 8; do
        xdotool key --clearmodifiers ctrl+z
        settle
    done
    measure untightened
    [ $((right - left)) -eq "$width_before" ] ||
        fail "undoing the tightening does not give the first width: $width_before, then $((right - left))"

    # Text > Text Colors (the eighth row, after a separator) > Color > the second group > its first colour.
    if open_text_menu && open_submenu_at "$tx" $((ty + 144)) "$text"; then
        colors=$sub
        if open_submenu_at "$sx" $((sy + 11)) "$text $colors"; then
            swatches=$sub
            if open_submenu_at "$sx" $((sy + 11 + 22)) "$text $colors $swatches"; then
                xdotool mousemove $((sx + 40)) $((sy + 11))
                settle
                xdotool click 1
                settle
            fi
        fi
    fi
    measure coloured
    [ "$coloured" -gt 50 ] || fail "the text is not drawn in the chosen colour ($coloured coloured pixels)"
    xdotool key --clearmodifiers ctrl+z
    settle
    measure uncoloured
    [ "$coloured" -eq 0 ] && [ "$dark" -eq "$dark_before" ] ||
        fail "Undo does not give the black text back: $coloured coloured, $dark dark pixels against $dark_before"

    # The Color item itself holds no colour: clicked, it changes nothing.
    if open_text_menu && open_submenu_at "$tx" $((ty + 144)) "$text"; then
        xdotool mousemove $((sx + 40)) $((sy + 11))
        settle
        xdotool click 1
        settle
        for key in 1 2 3; do
            xdotool key Escape
            settle
        done
    fi
    measure clicked
    [ "$coloured" -eq 0 ] && [ "$dark" -eq "$dark_before" ] ||
        fail "a click on the Color item changed the text: $coloured coloured, $dark dark pixels against $dark_before"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "Text > Style > Tighten and Text > Text Colors from the menu bar, undone: ok"
