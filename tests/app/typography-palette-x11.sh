#!/bin/sh
# The Typography palette through the real program on the X11 platform, as a user would: in a
# drawing with a text area, the text is selected with a click; Text > Font > Typography shows the
# palette; its scope pop-up is set to Drawing, and a click on its text colour well brings up the
# colour panel, in which red is typed: the grab shows the text red. Ctrl+S: the saved drawing
# holds the Drawing font scope and the red text. The palette is moved, the program quits and
# starts again on the drawing: the palette comes back where it was. Run under xvfb-run with the
# program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The pixels of a screen rectangle of a grab: "INK RED", the dark or coloured ones and the
# clearly red ones among them.
cat >"$work/red.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
ink = red = 0
for y in range(y0, y1):
    for x in range(x0, x1):
        p = pixel(x, y)
        if not p or sum(p) > 3 * 200:
            continue
        ink += 1
        if p[0] > 150 and p[1] < 90 and p[2] < 90:
            red += 1
print(ink, red)
PY

# Opens Text > Font (the first row of the Text menu, reached through the Edit menu beside it)
# and clicks the row of the Font submenu: Typography is its fourth row.
choose_typography() {
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    edit=$(open_menu "$window")
    [ -n "$edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    xdotool key Right
    settle
    text=$(open_menu "$window" "$edit")
    [ -n "$text" ] || { fail "the Text menu does not open"; return 1; }
    set -- $(window_geometry "$text")
    xdotool mousemove $(($1 + 40)) $(($2 + 11))
    settle
    font=$(open_menu "$window" "$text")
    [ -n "$font" ] || { fail "the Font submenu does not open"; return 1; }
    set -- $(window_geometry "$font")
    xdotool mousemove $(($1 + 40)) $(($2 + 11 + 3 * 22)) click 1
    settle
}

text_pixels() {
    xwd -root -silent >"$work/$1.xwd"
    set -- $(python3 "$work/red.py" "$probe" "$work/$1.xwd" $((ox + 90)) $((oy + 92)) $((ox + 240)) $((oy + 122)))
    ink=$1 red=$2
}

source="$work/text.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    text_pixels before
    [ "$ink" -gt 50 ] && [ "$red" -eq 0 ] || fail "the text does not show in black ($ink ink, $red red pixels)"
    # The text is selected with a click.
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle

    if choose_typography && typography=$(window_named "Typography"); then
        set -- $(window_geometry "$typography")
        tx=$1 ty=$2
        # The scope pop-up (top row): its list opens, Drawing is the row below App.
        xdotool mousemove $((tx + 212)) $((ty + 18)) click 1
        settle
        xdotool key Down Return
        settle
        # The text colour well (second row) brings up the colour panel, black; its red goes to 255.
        xdotool mousemove $((tx + 128)) $((ty + 46)) click 1
        settle
        if colors=$(window_named "Colors"); then
            xdotool windowfocus "$colors"
            settle
            xdotool key --clearmodifiers alt+r
            settle
            xdotool key --clearmodifiers ctrl+a
            xdotool type --delay 80 "255"
            settle
            xdotool key --clearmodifiers Tab
            settle
        else
            fail "no colour panel comes up from the text colour well"
        fi
        text_pixels coloured
        [ "$red" -gt 40 ] || fail "the grab does not show the text red ($ink ink, $red red pixels)"

        # Ctrl+S in the drawing window (a click on an empty part of the page, left of the colour
        # panel, gives it the keys).
        xdotool mousemove $((ox + 60)) $((oy + 400)) click 1
        settle
        save_drawing
        grep -q '"DocFontScope" *: *"Drawing"' "$source" || fail "the saved drawing holds no Drawing font scope"
        python3 - "$source" <<'PY' || fail "the saved drawing holds no red text"
import json, sys
def red_text(value):
    if isinstance(value, dict):
        colour = value.get("ForeColor")
        if isinstance(colour, dict) and (colour.get("RedPlus"), colour.get("GreenPlus"), colour.get("BluePlus")) == ("1", "0", "0"):
            return True
        return any(red_text(v) for v in value.values())
    if isinstance(value, list):
        return any(red_text(v) for v in value)
    return False
sys.exit(0 if red_text(json.load(open(sys.argv[1]))) else 1)
PY
        # The palette moves, and the program quits.
        xdotool windowmove "$typography" 700 300
        settle
        set -- $(window_geometry "$typography")
        placed="$1 $2"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # Started again, the palette shows where it was left.
    "$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
    pid=$!
    if again=$(window_named "Typography"); then
        settle
        set -- $(window_geometry "$again")
        [ "$1 $2" = "${placed:-}" ] || fail "the palette comes back at $1 $2, not at ${placed:-?}"
    else
        fail "the Typography palette does not come back at the next launch"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && rm -rf "$work" || echo "kept: $work"
[ "$failures" -eq 0 ] && echo "typography palette: all checks passed"
exit "$failures"
