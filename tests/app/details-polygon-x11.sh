#!/bin/sh
# The details drawer's radial page in the real program, driven by xdotool as a user drives it: a
# drawing with a filled six-sided equilateral polygon (centre 250, 180, radius 50) is opened, the
# polygon clicked, Tools > Graphic Details (Ctrl+Shift+D) opens the drawer on its "EqPly" page; 9
# typed as the number of sides with Return and Ctrl+S: the saved polygon has 9 sides about the
# same centre; Edit > Undo (Ctrl+Z) and Ctrl+S again: it has 6. Run under xvfb-run with a window
# manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_polygon() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
print(graphic["Class"], graphic.get("StellateNumberSides"), graphic.get("StellateCenter"))
PY
}

source="$work/hexagon.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # On its top side: a click selects a graphic on its outline.
    click_at $(($1 + 250)) $(($2 + 137))
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 5 ]; then
        fail "Tools > Graphic Details shows no drawer with the radial page's fields ($found)"
    else
        # Past the drawer's edges, the attribute bar's pop-up, the selector's combo box and the
        # content metric's field above the page: the number of sides.
        shift 6
        click_at $((wx + 160)) "$1"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "9"
        xdotool key --clearmodifiers Return
        settle
        save_drawing
        saved=$(saved_polygon)
        [ "$saved" = "CLVEquilateralPolygon 9 {250, 180}" ] || fail "the typed count saved '$saved', not 9 sides about the centre"
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        saved=$(saved_polygon)
        [ "$saved" = "CLVEquilateralPolygon 6 {250, 180}" ] || fail "Edit > Undo saved '$saved', not the six-sided polygon"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details polygon: passed"
