#!/bin/sh
# The details drawer's circle page in the real program, driven by xdotool as a user drives it: a
# drawing with a circle pinned "Top Left" (50 points wide at 200, 150) and a rounded rectangle
# (100 by 60, radii 10) is opened, the circle clicked, Tools > Graphic Details (Ctrl+Shift+D)
# opens the drawer on its "Circle" page; 36 typed in the radius field with Return and Ctrl+S: the
# saved circle is 72 points wide with its top-left corner in place; Edit > Undo (Ctrl+Z) and
# Ctrl+S again: the circle is as it was. The rounded rectangle clicked and 80 typed as its radius:
# its corners are cut to half its shorter side, 30; Edit > Undo gives 10 again. Run under xvfb-run
# with a window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The circle's class and bounds as "CLASS X Y WIDTH HEIGHT", rounded to a thousandth.
saved_circle() {
    python3 - "$source" <<'PY'
import json, re, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", graphic["Bounds"])]
print(graphic["Class"], *("%g" % round(n, 3) for n in numbers))
PY
}

# The rounded rectangle's four radii.
saved_radii() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][1]
print(*("%g" % float(graphic.get("CLVRectRadius%d" % corner, "nan")) for corner in range(4)))
PY
}

# The middle of the last number field of the drawer's page on a fresh grab, past the drawer's
# edges and the selector's and content metric's fields; empty when fewer than $1 numbers show.
last_page_field() {
    xwd -root -silent >"$work/open.xwd"
    found=$(python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found" >&2
    echo "$found" >"$work/drawer"
    wanted=$1
    set -- $found
    [ "$1" != none ] && [ "$#" -ge "$wanted" ] || return 0
    shift $(($# - 1))
    echo "$1"
}

# Types the value into the field at the height, with Return, and saves.
type_and_save() {
    click_at $((wx + 160)) "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$2"
    xdotool key --clearmodifiers Return
    settle
    save_drawing
}

undo_and_save() {
    xdotool key --clearmodifiers ctrl+z
    settle
    save_drawing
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
    cx=$1 cy=$2
    # On its top: a click selects a graphic on its outline.
    click_at $((cx + 225)) $((cy + 150))
    xdotool key --clearmodifiers ctrl+shift+d
    settle
    # The circle page: X, Y, circumference, diameter and, last, the radius.
    radius=$(last_page_field 10)
    if [ -z "$radius" ]; then
        fail "Tools > Graphic Details shows no drawer with the circle page's fields"
    else
        type_and_save "$radius" 36
        saved=$(saved_circle)
        [ "$saved" = "CLVCircle 200 150 72 72" ] || fail "the typed radius saved '$saved', not a circle 72 wide at 200, 150"
        undo_and_save
        saved=$(saved_circle)
        [ "$saved" = "CLVCircle 200 150 50 50" ] || fail "Edit > Undo saved '$saved', not the circle as it was"
    fi
    # The rounded rectangle, on its top side; its page ends with the radius. The open drawer has
    # moved the canvas: the page's corner is found anew right of it.
    set -- $(cat "$work/drawer")
    corner=$(python3 "$probe" "$work/open.xwd" page-origin $(($1 + 15)) $((wy + 400))) || fail "no page beside the drawer"
    set -- ${corner:-$cx $cy}
    click_at $(($1 + 400)) $(($2 + 150))
    settle
    radius=$(last_page_field 10)
    if [ -z "$radius" ]; then
        fail "the rounded rectangle shows no page with its fields"
    else
        type_and_save "$radius" 80
        saved=$(saved_radii)
        [ "$saved" = "30 30 30 30" ] || fail "a radius of 80 saved the radii '$saved', not 30 each"
        undo_and_save
        saved=$(saved_radii)
        [ "$saved" = "10 10 10 10" ] || fail "Edit > Undo saved the radii '$saved', not 10 each"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details circle: passed"
