#!/bin/sh
# A star drawn from the Stellate palette in the real program, driven by xdotool as a user draws:
# View > Stellate, the Star cell clicked, a press at (300, 300) of the window dragged right to
# (400, 300) with 7 typed on the way and released; Ctrl+S: the drawing holds one CLVStar of 7
# points and radius 100, and the screen shows its edges (a point to its notches) and no ink at the
# centre between them. Edit > Undo and Ctrl+S: the drawing holds none. Run under xvfb-run with a
# window manager, the program, an empty drawing and the screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/stars.vlojson"
cp "$empty_drawing" "$source"

saved_stars() {
    python3 - "$source" <<'PY'
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVStar":
            found.append("%s %s" % (node.get("StellateNumberSides"), node.get("StellateRadius")))
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
print(";".join(found) or "none")
PY
}

# View > Stellate: Tools is the sixth title of the menu bar, View the one after it; Right opens
# it with its first row active, and Stellate is its fifth row.
open_stellate_palette() {
    for downs in 4 5; do
        click_at $((wx + 256)) $((wy + 8)) 1
        open_menu "$window" >/dev/null
        xdotool key Right
        sleep 0.5
        i=0
        while [ "$i" -lt "$downs" ]; do xdotool key Down; i=$((i + 1)); done
        xdotool key Return
        if stellate=$(window_named "Stellate"); then
            return 0
        fi
        xdotool key Escape Escape
    done
    return 1
}

if open_beside_palette "$source"; then
    if ! open_stellate_palette; then
        fail "View > Stellate shows no Stellate palette"
    else
        set -- $(window_geometry "$stellate")
        sx=$1 sy=$2 sw=$3 sh=$4
        # Eight rows of three 42-point cells 8 apart, centred, above the 40-point points row:
        # the Star is the first cell of the fourth row.
        xdotool mousemove $((sx + sw / 2 - 50)) $((sy + (sh - 432) / 2 + 3 * 50 + 21)) click 1
        sleep 0.5
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        sleep 0.3
        xdotool mousemove $((wx + 300)) $((wy + 300)) mousedown 1
        sleep 0.2
        xdotool mousemove $((wx + 330)) $((wy + 300))
        sleep 0.2
        xdotool type --delay 80 "7"
        sleep 0.2
        xdotool mousemove $((wx + 370)) $((wy + 300))
        sleep 0.1
        xdotool mousemove $((wx + 400)) $((wy + 300))
        sleep 0.2
        xdotool mouseup 1
        sleep 0.6
        # Deselect, so that no handle covers the outline in the grab.
        xdotool key --clearmodifiers Escape
        sleep 0.4
        xwd -root -silent >"$work/star.xwd"
        save_drawing
        saved=$(saved_stars)
        [ "$saved" = "7 100" ] || fail "the drawn star saved as '$saved', not 7 points of radius 100"
        # Point 0 at (400, 300), notches at radius 50, 180/7 degrees either side of it.
        "$probe" "$work/star.xwd" line $((wx + 400)) $((wy + 300)) $((wx + 345)) $((wy + 322)) >/dev/null \
            || fail "no edge from the first point to its notch"
        "$probe" "$work/star.xwd" line $((wx + 400)) $((wy + 300)) $((wx + 345)) $((wy + 278)) >/dev/null \
            || fail "no edge from the first point to the notch before it"
        # Between two points, outside the notch: the page shows through (the star is unfilled or
        # white-filled, with no stroke there).
        ink=$("$probe" "$work/star.xwd" ink $((wx + 385)) $((wy + 330)) $((wx + 390)) $((wy + 335)))
        [ "${ink:-1}" -eq 0 ] || fail "ink between two points of the star ($ink)"
        xdotool key --clearmodifiers ctrl+z
        sleep 0.6
        save_drawing
        saved=$(saved_stars)
        [ "$saved" = "none" ] || fail "Edit > Undo left '$saved' in the saved drawing"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "stellate star: passed"
