#!/bin/sh
# Typing with the Text tool as a new user does, driven by xdotool under a window manager: the
# Text tool, a click on the page and "lorem" typed make a text "lorem" at the click, the letters
# reaching the text and none of them a quick key (o would zoom out, l and r pick the line and
# rectangle tools): the zoom the canvas reports stays, and a drag over the empty page afterwards
# draws no rectangle. Then the Text tool dragged over the page makes a box of the dragged width
# for "ipsum". Run under xvfb-run with a window manager, the program, an empty drawing and the
# screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/typing.vlojson"
cp "$empty_drawing" "$source"
# Every paint that shows the whole canvas names its zoom on the program's output.
export QT_LOGGING_RULES="velloran.canvas.debug=true"

# The saved drawing's graphics, one a line: class, text (or -), left edge and width of the box.
saved_graphics() {
    python3 - "$source" <<'PY'
import json, re, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
for layer in layers:
    for g in layer.get("GraphicsList", []):
        x, y, w, h = (float(v) for v in re.findall(r"-?[0-9.]+", g.get("Bounds", "0 0 0 0"))[:4])
        text = g.get("AttributedText", {}).get("String", "-")
        print(g.get("Class"), text or "-", round(x), round(w))
PY
}
# Saves until the drawing holds a graphic whose line matches PATTERN (the typing may still be on
# its way), up to 15 saves; prints the graphics of the last save.
saved_once_holding() {
    soh_tries=0
    while [ "$soh_tries" -lt 15 ]; do
        save_drawing
        saved_graphics | grep -q "$1" && break
        soh_tries=$((soh_tries + 1))
    done
    saved_graphics
}
# The zoom of the last paint that showed the whole canvas.
shown_zoom() {
    sed -n 's/.*canvas complete: zoom \([0-9.]*\),.*/\1/p' "$work/run.log" | tail -n 1
}

# Types WORD after GESTURE ("a click", "a drag") and checks that the saved drawing holds a text
# WORD whose field N of its line (3 the left edge, 4 the width) is VALUE within SLACK points.
typed_box_near() {
    tbn_gesture=$1 tbn_word=$2 tbn_field=$3 tbn_value=$4 tbn_slack=$5 tbn_what=$6
    xdotool type --delay 60 "$tbn_word"
    tbn_graphics=$(saved_once_holding "^CLVTextArea $tbn_word ")
    echo "after $tbn_gesture and typing: $(echo "$tbn_graphics" | tr '\n' '|')"
    set -- $(echo "$tbn_graphics" | grep "^CLVTextArea $tbn_word " | head -n 1)
    [ $# -ge 4 ] || { fail "$tbn_gesture with the Text tool and typing make no text \"$tbn_word\""; return 1; }
    eval "tbn_got=\${$tbn_field}"
    [ $((tbn_got - tbn_value)) -le "$tbn_slack" ] && [ $((tbn_value - tbn_got)) -le "$tbn_slack" ] ||
        fail "after $tbn_gesture the text's $tbn_what is $tbn_got, not $tbn_value"
}

open_beside_palette "$source" || script_end ""
xwd -root -silent >"$work/open.xwd"
corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
set -- ${corner:-$wx $wy}
ox=$1 oy=$2
zoom_before=$(shown_zoom)

# The Text tool: row 3, column 0; a click 120 points right of and 80 below the page's corner.
choose_tool 3 0
click_at $((ox + 120)) $((oy + 80))
typed_box_near "a click" lorem 3 120 3 "left edge"
zoom_after=$(shown_zoom)
echo "zoom before the typing: $zoom_before, after: $zoom_after"
[ -n "$zoom_before" ] && [ "$zoom_before" = "$zoom_after" ] || fail "the typing changed the zoom ($zoom_before to $zoom_after)"

# A click beside the text ends the typing; a drag over the empty page with the tool the typing
# left draws nothing (no letter picked the rectangle or line tool).
click_at $((ox + 60)) $((oy + 400))
drag $((ox + 60)) $((oy + 400)) $((ox + 200)) $((oy + 480))
save_drawing
count=$(saved_graphics | wc -l)
[ "$count" -eq 1 ] || fail "after the typing a drag over the empty page drew: $(saved_graphics | tr '\n' '|')"

# The Text tool dragged out over 200 points: a box that wide for "ipsum".
choose_tool 3 0
drag $((ox + 40)) $((oy + 250)) $((ox + 240)) $((oy + 300))
typed_box_near "a drag" ipsum 4 200 4 width

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "text tool typing: passed"
