#!/bin/sh
# The arrows palette's compact form through the real program on the X11 platform, as a user
# would: a drawing of one line with an end head is opened, Tools > Arrows shows the full palette, and the "Mini"
# item of its window-shade menu (a right click on the icon in its top-right corner) puts the
# compact form in its place: a narrower window, rolled up to its first three rows (Start, End,
# Offset), with Start and End ticked as the line's arrow has them. Quit, launch again with the
# same settings: the compact form comes back by itself, and the stored palette states name it
# and its sixteen control sets; the attribute bar's arrow pop-up closes and opens that form. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
settings="$XDG_CONFIG_HOME/velloran/Velloran.plist"

# The stored form of the arrows palette and the number of its stored control sets.
stored_compact_form() {
    python3 - "$settings" <<'PY'
import plistlib, sys
def walk(value):
    if isinstance(value, dict):
        yield value
        for v in value.values():
            yield from walk(v)
    elif isinstance(value, list):
        for v in value:
            yield from walk(v)
settings = plistlib.load(open(sys.argv[1], "rb"))
forms = [d["arrowPanelForm"] for d in walk(settings) if "arrowPanelForm" in d]
sets = {d.get("ParameterName") for d in walk(settings) if d.get("PalettName") == "ArrowsPalette"}
print(forms[0] if forms else "none", len(sets))
PY
}

source="$work/line-with-end-shape.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xdotool key --clearmodifiers ctrl+a
    settle
    if open_arrows_palette; then
        set -- $(window_geometry "$arrows")
        full_width=$3
        xdotool mousemove $((ax + full_width - 12)) $((ay + 8))
        settle
        xdotool click 3
        settle
        shade=$(open_menu "$window" "$arrows")
        if [ -z "$shade" ]; then
            fail "the window-shade icon shows no menu"
        else
            # Furl, Roll Up, Shorten, Unfurl, a separator, then the other form.
            set -- $(window_geometry "$shade")
            click_at $(($1 + 30)) $(($2 + $4 - 12))
        fi
        if compact=$(window_named "Arrows"); then
            set -- $(window_geometry "$compact")
            compact_width=$3
            [ "$compact_width" -lt $((full_width * 3 / 4)) ] || fail "the compact form is $compact_width wide (the full one $full_width)"
            [ "$4" -lt 120 ] || fail "the compact form opens $4 high, not rolled up to its first rows"
            # Inside the check boxes of the first two rows: the End box ticked (the line's arrow
            # is at its end), the Start box empty.
            xwd -id "$compact" -silent >"$work/compact.xwd"
            start_tick=$(marked_pixels "$work/compact.xwd" 54 11 62 19)
            end_tick=$(marked_pixels "$work/compact.xwd" 54 33 62 41)
            [ "${end_tick:-0}" -gt 5 ] && [ "${start_tick:-1}" -eq 0 ] || fail "the compact form's end boxes show $start_tick and $end_tick marks"
        else
            fail "Mini shows no compact Arrows palette"
        fi
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
    xdotool key --clearmodifiers ctrl+q
    wait "$pid" 2>/dev/null
    [ "$(stored_compact_form)" = "Mini 16" ] || fail "the stored palette states hold $(stored_compact_form)"

    # The next launch shows the compact form again, without asking.
    "$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
    pid=$!
    window=$(window_named "$(basename "$source")") || fail "no drawing window at the second launch"
    settle
    if again=$(window_named "Arrows"); then
        set -- $(window_geometry "$again")
        [ "$3" -eq "${compact_width:-0}" ] || fail "the palette of the second launch is $3 wide, not the compact ${compact_width:-?}"
    else
        fail "the second launch shows no Arrows palette"
    fi
    # The attribute bar's arrow pop-up closes and opens the form in use with its last item.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xdotool key --clearmodifiers ctrl+a
    settle
    for step in close open; do
        click_at $((wx + 132)) $((wy + 96))
        bar_menu=$(open_menu "$window" $(xdotool search --onlyvisible --name "^(Tools|Arrows)\$" 2>/dev/null))
        [ -n "$bar_menu" ] || { fail "the arrow pop-up does not open to $step the palette"; break; }
        set -- $(window_geometry "$bar_menu")
        click_at $(($1 + 40)) $(($2 + $4 - 12))
        shown=$(xdotool search --onlyvisible --name "^Arrows\$" 2>/dev/null | head -n 1)
        if [ "$step" = close ]; then
            [ -z "$shown" ] || fail "the arrow pop-up's last item leaves an Arrows palette shown"
        elif [ -z "$shown" ]; then
            fail "the arrow pop-up's last item shows no Arrows palette"
        else
            set -- $(window_geometry "$shown")
            [ "$3" -eq "${compact_width:-0}" ] || fail "the arrow pop-up opens a palette $3 wide, not the compact form"
        fi
    done
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrows compact form: all shown" || echo "arrows compact form: $failures failed (in $work)"
exit "$failures"
