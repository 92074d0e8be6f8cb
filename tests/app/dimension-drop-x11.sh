#!/bin/sh
# Settings dragged off the dimension palette onto a graphic, through the real program on the X11
# platform. The drawing of two red lines, each carrying a dimension ("12.5 cm" in a blue box with
# units Abbreviate, "7" in a black box with none), is opened and the first line selected; Tools >
# Dimensions shows its dimension. With no library window open, the palette's drag icon is dragged
# onto the second line: a grab shows the second line's text in a blue box, and the saved drawing
# gives the second dimension the first one's units and box while it keeps its own text "7". Edit >
# Undo in the drawing gives it back its own units, as one step. Run under xvfb-run with the
# program, the drawing, screen-probe and dimension-check.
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
    python3 "$check" "$work/before.xwd" "$ox" "$oy" || fail "the canvas does not show the first line's boxed dimension"
    # The second line lies 200 points below the first: its box is black, not blue, before the drop.
    # Its text is one digit, so fewer dark pixels make it.
    python3 "$check" "$work/before.xwd" "$ox" $((oy + 200)) 8 >/dev/null 2>&1 && fail "the second dimension shows a blue box before the drop"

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
        set -- $(window_geometry "$dimensions")
        # The drag icon, 20 by 16, sits 32 in from the palette's right edge at its top.
        ix=$(($1 + $3 - 32 - 10)) iy=$(($2 + 8))
        tx=$((ox + 130)) ty=$((oy + 400))
        xdotool mousemove "$ix" "$iy"
        settle
        xdotool mousedown 1
        steps=1
        while [ "$steps" -le 20 ]; do
            xdotool mousemove $((ix + (tx - ix) * steps / 20)) $((iy + (ty - iy) * steps / 20))
            settle
            steps=$((steps + 1))
        done
        settle
        xdotool mouseup 1
        settle

        xwd -root -silent >"$work/dropped.xwd"
        python3 "$check" "$work/dropped.xwd" "$ox" $((oy + 200)) 8 || fail "after the drop the second line's text shows no blue box"
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        save_drawing
        set -- $(saved_dimension 1)
        [ "${1:-}" = "Abbreviate" ] || fail "after the drop the second dimension's units are '${1:-}', not the first one's Abbreviate"
        [ "${2:-}" = "7" ] || fail "after the drop the second dimension's text is '${2:-}', not its own 7"
        [ "${3:-}" = "blue" ] || fail "after the drop the second dimension's box is not the first one's blue"
        set -- $(saved_dimension 0)
        [ "${1:-}" = "Abbreviate" ] && [ "${2:-}" = "12.5_cm" ] || fail "the drop changed the first dimension: '$*'"

        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        set -- $(saved_dimension 1)
        [ "${1:-}" = "Nothing" ] && [ "${3:-}" = "plain" ] || fail "Edit > Undo leaves the second dimension at '$*', not its own units and box"
    else
        fail "Tools > Dimensions shows no Dimension palette"
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "dimension palette: its settings dragged onto a graphic and undone"
