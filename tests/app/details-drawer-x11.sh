#!/bin/sh
# The details drawer in the real program, driven by xdotool as a user drives it: a drawing whose
# rectangle (200, 150, 100 by 60 points) is pinned "Right Center" is opened, the rectangle clicked,
# Tools > Graphic Details (Ctrl+Shift+D) opens the drawer: a grab shows its "Rect" page (six
# number fields under the pin pop-up) beside the canvas, which the drawer narrows, the rectangle still
# drawn. 144 typed in the width field with Return and Ctrl+S: the saved rectangle is 144 wide with
# its right edge at 300; Edit > Undo (Ctrl+Z) and Ctrl+S again: it is as it was. Run under
# xvfb-run with a window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_bounds() {
    python3 - "$source" <<'PY'
import json, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
print(graphics[0]["Bounds"])
PY
}

source="$work/pinned.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    set -- $(python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/closed.xwd" "$wx" "$wy" "$ww" "$wh")
    [ "$1" = none ] || fail "a drawer shows before Tools > Graphic Details"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    cx=$1 cy=$2
    click_at $((cx + 250)) $((cy + 150))
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 11 ]; then
        fail "Tools > Graphic Details shows no drawer with the Rect page's six fields ($found)"
    else
        right=$1 top=$2
        # Past the selector's combo box and the content metric's field above the page.
        shift 5
        # X, Y, the opposite X and Y, then width and height.
        width_field=$5
        # The canvas starts at the drawer's edge: the page's corner follows it, and the
        # rectangle is drawn where it was on the page.
        corner=$(python3 "$probe" "$work/open.xwd" page-origin $((right + 15)) $((top + 300))) || fail "no page beside the drawer"
        set -- ${corner:-0 0}
        [ "$1" -gt "$cx" ] || fail "the canvas is not narrowed by the drawer (page corner $1, was $cx)"
        python3 "$probe" "$work/open.xwd" rect $(($1 + 200)) $(($2 + 150)) $(($1 + 300)) $(($2 + 210)) ||
            fail "the rectangle is not drawn beside the drawer"

        click_at $((wx + 160)) "$width_field"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "144"
        xdotool key --clearmodifiers Return
        settle
        save_drawing
        bounds=$(saved_bounds)
        [ "$bounds" = "{{156, 150}, {144, 60}}" ] || fail "the typed width saved $bounds, not 144 wide with its right edge at 300"
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        bounds=$(saved_bounds)
        [ "$bounds" = "{{200, 150}, {100, 60}}" ] || fail "Edit > Undo saved $bounds, not the rectangle as it was"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details drawer: passed"
