#!/bin/sh
# The details drawer's circle page in the real program, driven by xdotool as a user drives it: a
# drawing with a filled circle pinned "Top Left" (50 points wide at 200, 150) and a rounded
# rectangle is opened, the circle clicked, Tools > Graphic Details (Ctrl+Shift+D) opens the drawer
# on its "Circle" page; 36 typed in the radius field with Return and Ctrl+S: the saved circle is 72
# points wide with its top-left corner in place; Edit > Undo (Ctrl+Z) and Ctrl+S again: the circle
# is as it was. Run under xvfb-run with a window manager, the program, the drawing and
# screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

# The circle's class and bounds as "CLASS X Y WIDTH HEIGHT", rounded to a thousandth.
saved_circle() {
    python3 - "$source" <<'PY'
import json, re, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", graphic["Bounds"])]
print(graphic["Class"], *("%g" % round(n, 3) for n in numbers))
PY
}

source="$work/pinned-circle.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # On its top: a click selects a graphic on its outline.
    click_at $(($1 + 225)) $(($2 + 150))
    xdotool key --clearmodifiers ctrl+shift+d
    sleep 1.5
    xwd -root -silent >"$work/open.xwd"
    found=$(python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    # Past the drawer's edges, the selector's combo box and the content metric's field above the
    # page: X, Y, circumference, diameter and, last, the radius.
    if [ "$1" = none ] || [ "$#" -lt 10 ]; then
        fail "Tools > Graphic Details shows no drawer with the circle page's fields ($found)"
    else
        shift $(($# - 1))
        click_at $((wx + 160)) "$1"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "36"
        xdotool key --clearmodifiers Return
        sleep 0.8
        save_drawing
        saved=$(saved_circle)
        [ "$saved" = "CLVCircle 200 150 72 72" ] || fail "the typed radius saved '$saved', not a circle 72 wide at 200, 150"
        xdotool key --clearmodifiers ctrl+z
        sleep 0.8
        save_drawing
        saved=$(saved_circle)
        [ "$saved" = "CLVCircle 200 150 50 50" ] || fail "Edit > Undo saved '$saved', not the circle as it was"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    echo "== program output"
    tail -20 "$work/run.log"
    exit 1
fi
echo "details circle: passed"
rm -rf "$work"
