#!/bin/sh
# The details drawer's arc page in the real program, driven by xdotool as a user drives it: a
# drawing with a quarter arc (centre 250, 180, radius 100, from 180 to 270 degrees) is opened,
# the arc clicked, Tools > Graphic Details (Ctrl+Shift+D) opens the drawer on its "Arc" page; 60
# typed as its radius with Return and Ctrl+S: the saved arc has radius 60 about the same centre;
# Edit > Undo (Ctrl+Z) and Ctrl+S again: radius 100. Run under xvfb-run with a window manager,
# the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

saved_arc() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
print(graphic["Class"], graphic.get("ClArcRadius"), graphic.get("ClArcCenter"))
PY
}

source="$work/quarter-arc.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # On the arc halfway along it, at 225 degrees: a click selects a graphic on its outline.
    click_at $(($1 + 179)) $(($2 + 109))
    xdotool key --clearmodifiers ctrl+shift+d
    sleep 1.5
    xwd -root -silent >"$work/open.xwd"
    found=$(python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 7 ]; then
        fail "Tools > Graphic Details shows no drawer with the arc page's fields ($found)"
    else
        # Past the drawer's edges, the attribute bar's pop-up, the selector's combo box and the
        # content metric's field (the report pop-up above the page's fields is no white box):
        # the size field, which shows the radius.
        shift 6
        click_at $((wx + 160)) "$1"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "60"
        xdotool key --clearmodifiers Return
        sleep 0.8
        save_drawing
        saved=$(saved_arc)
        [ "$saved" = "CLVArc 60 {250, 180}" ] || fail "the typed radius saved '$saved', not radius 60 about the centre"
        xdotool key --clearmodifiers ctrl+z
        sleep 0.8
        save_drawing
        saved=$(saved_arc)
        [ "$saved" = "CLVArc 100 {250, 180}" ] || fail "Edit > Undo saved '$saved', not the arc of radius 100"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    echo "== program output"
    tail -20 "$work/run.log"
    exit 1
fi
echo "details arc: passed"
rm -rf "$work"
