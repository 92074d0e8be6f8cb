#!/bin/sh
# The dimension palette through the real program on the X11 platform. A drawing of two red lines,
# each carrying a dimension ("12.5 cm" in a blue box, "7" in a black one), is opened: a grab shows
# the first one's text centred on its line inside the blue box. A click selects that line,
# Tools > Dimensions opens the palette showing its units (Abbreviate); "Full Units" chosen there
# and the drawing saved, the saved dimension says "Full Units". On the palette's Box page the
# Line box is cleared: the canvas shows no box round the text any more, and Edit > Undo in the
# drawing brings it back. Then Edit > Copy, a click on the second line and Edit > Paste Special >
# Paste Dimension: the saved second dimension has the first one's units and blue box and keeps
# its own text "7". Run under xvfb-run with the program, the drawing, screen-probe and
# dimension-check.
set -u
program="$1"
drawing="$2"
probe="$3"
check="$4"
. "$(dirname "$0")/x11-script.sh"

source="$work/dimension-lines.vlojson"
cp "$drawing" "$source"

# What the saved drawing's dimension N holds: its units, its text, and whether its box draws a
# blue line.
saved_dimension() {
    python3 - "$source" "$1" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
graphics = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
dimension = graphics[int(sys.argv[2])].get("ClBezAnnotate") or {}
style = dimension.get("DimensionStyle") or {}
blue = style.get("DrawsLine") == "YES" and (style.get("LineRGB") or {}).get("BluePlus") == "1"
units = dimension.get("DimensionUnits", "none").replace(" ", "_")
print(units, (dimension.get("Text") or {}).get("String", "none").replace(" ", "_"), "blue" if blue else "plain")
PY
}

if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    python3 "$check" "$work/before.xwd" "$ox" "$oy" || fail "the canvas does not show the boxed dimension"

    # The first line, away from its text.
    xdotool mousemove $((ox + 130)) $((oy + 200)) click 1
    settle
    # Tools: Dimensions is the seventeenth row of the menu.
    click_at $((wx + 256)) $((wy + 8))
    tools=$(open_menu "$window")
    if [ -n "$tools" ]; then
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 16 * ($4 - 4) / 24 + 11))
    else
        fail "the Tools menu does not open"
    fi
    if dimensions=$(window_named "Dimension"); then
        xdotool windowmove "$dimensions" 900 300
        settle
        # The Number page: the units pop-up shows Abbreviate; two rows down is Full Units.
        click_at $((900 + 215)) $((300 + 55))
        xdotool key --clearmodifiers Down Down Return
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        save_drawing
        set -- $(saved_dimension 0)
        [ "${1:-}" = "Full_Units" ] || fail "the saved dimension's units are '${1:-}', not Full Units"

        # The Box page: the box's line cleared, then undone in the drawing.
        click_at $((900 + 157)) $((300 + 21))
        click_at $((900 + 27)) $((300 + 132))
        xwd -root -silent >"$work/unboxed.xwd"
        python3 "$check" "$work/unboxed.xwd" "$ox" "$oy" >/dev/null 2>&1 && fail "the box still shows with its line cleared"
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        xdotool key --clearmodifiers ctrl+z
        settle
        xwd -root -silent >"$work/undone.xwd"
        python3 "$check" "$work/undone.xwd" "$ox" "$oy" || fail "Edit > Undo does not bring the box back"

        # Paste Dimension onto the second line.
        xdotool key --clearmodifiers ctrl+c
        settle
        xdotool mousemove $((ox + 130)) $((oy + 400)) click 1
        settle
        xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
        settle
        edit=$(open_menu "$window" "$dimensions")
        if [ -n "$edit" ]; then
            set -- $(window_geometry "$edit")
            # Paste Special, the seventh row after one separator; its Paste Dimension the twelfth.
            xdotool mousemove $(($1 + 60)) $(($2 + 144))
            settle
            special=$(open_menu "$window" "$dimensions" "$edit")
            if [ -n "$special" ]; then
                set -- $(window_geometry "$special")
                click_at $(($1 + 60)) $(($2 + 254))
            else
                fail "Edit > Paste Special opens no submenu"
            fi
        else
            fail "the Edit menu does not open"
        fi
        save_drawing
        set -- $(saved_dimension 1)
        [ "${1:-}" = "Full_Units" ] || fail "after Paste Dimension the second dimension's units are '${1:-}'"
        [ "${2:-}" = "7" ] || fail "after Paste Dimension the second dimension's text is '${2:-}', not its own 7"
        [ "${3:-}" = "blue" ] || fail "after Paste Dimension the second dimension's box is not the first one's blue"
    else
        fail "Tools > Dimensions shows no Dimension palette"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "dimension palette: shown, changed, undone and pasted"
