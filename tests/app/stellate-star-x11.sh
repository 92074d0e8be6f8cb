#!/bin/sh
# A star drawn from the Stellate palette in the real program, driven by xdotool as a user draws:
# View > Stellate, the Star cell clicked, a press at (300, 300) of the window dragged right to
# (400, 300) with 7 typed on the way and released; Ctrl+S: the drawing holds one CLVStar of 7
# points and radius 100, and the screen shows its edges (a point to its notches) and no ink at the
# centre between them. Edit > Undo and Ctrl+S: the drawing holds none. Then the Gear cell, a gear
# dragged out, Tools > Graphic Details with "Fall" chosen and 0.9 typed: saved with a fall of 0.74
# (the rise of 0.75 less 0.01); Edit > Undo: 0.25 again. A free polygon, a free star, spokes and a
# convex polygon are drawn from their cells and saved as their classes, the spokes seen on the
# screen; the saved drawing converts to SVG with every shape as a path. Run under xvfb-run with a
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

# View > Stellate: the View menu opened from its title, no row active; Stellate is its fifth row.
open_stellate_palette() {
    for downs in 5 6; do
        open_menu_titled "$window" View >/dev/null
        settle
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

# The saved value of KEY in the first graphic of class CLASS; "none" without one.
saved_key() {
    python3 - "$source" "$1" "$2" <<'PY'
import json, sys
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == sys.argv[2]:
            return node
        for value in node.values():
            found = walk(value)
            if found:
                return found
    elif isinstance(node, list):
        for value in node:
            found = walk(value)
            if found:
                return found
    return None
graphic = walk(json.load(open(sys.argv[1])))
print(graphic.get(sys.argv[3], "missing") if graphic else "none")
PY
}

# Chooses the Stellate palette's cell at ROW COLUMN (eight rows of three 42-point cells 8 apart,
# centred above the 40-point points row) and gives the drawing window the keyboard again.
choose_stellate_cell() {
    xdotool mousemove $((sx + sw / 2 - 50 + $2 * 50)) $((sy + (sh - 432) / 2 + $1 * 50 + 21)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
}

# Drags from X0 Y0 to X1 Y1 of the window in four steps.
drag_out() {
    xdotool mousemove $((wx + $1)) $((wy + $2)) mousedown 1
    settle
    for step in 1 2 3 4; do
        xdotool mousemove $((wx + $1 + ($3 - $1) * step / 4)) $((wy + $2 + ($4 - $2) * step / 4))
        settle
    done
    xdotool mouseup 1
    settle
}

draw_gear_and_change_its_fall() {
    choose_stellate_cell 3 2
    drag_out 300 300 400 300
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/gear.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "gear drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 5 ]; then
        fail "Tools > Graphic Details shows no drawer for the gear ($found)"
        return
    fi
    # The last white box is the parameter's value; the pop-up before it names the parameter:
    # Start Angle, Rise, Fall.
    eval "value=\${$#}"
    click_at $((wx + 160)) "$value"
    xdotool key --clearmodifiers shift+Tab
    settle
    xdotool key --clearmodifiers Down
    settle
    xdotool key --clearmodifiers Down
    settle
    click_at $((wx + 160)) "$value"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "0.9"
    xdotool key --clearmodifiers Return
    settle
    save_drawing
    fall=$(saved_key CLVGearStellate GearFallFraction)
    [ "$fall" = "0.74" ] || fail "Fall 0.9 typed saved the gear's fall as '$fall', not 0.74"
    # Edit > Undo from the menu: the value field keeps the keyboard, and takes Ctrl+Z for its own
    # text. Edit is the third title of the menu bar and Undo its first row.
    click_at $((wx + 119)) $((wy + 8))
    open_menu "$window" >/dev/null
    xdotool key Down Return
    settle
    save_drawing
    fall=$(saved_key CLVGearStellate GearFallFraction)
    [ "$fall" = "0.25" ] || fail "Edit > Undo saved the gear's fall as '$fall', not 0.25"
    # Close the drawer, so that it covers none of the drawing.
    xdotool key --clearmodifiers ctrl+shift+d
    settle
}

draw_each_new_kind() {
    xdotool key --clearmodifiers Escape
    choose_stellate_cell 1 0
    drag_out 150 150 200 150
    choose_stellate_cell 3 1
    drag_out 500 150 560 150
    choose_stellate_cell 7 0
    drag_out 150 420 210 420
    choose_stellate_cell 0 1
    drag_out 500 420 550 420
    xdotool key --clearmodifiers Escape
    settle
    xwd -root -silent >"$work/kinds.xwd"
    save_drawing
    for kind in CLVFreeEPoly CLVFreeStar CLVSpoke CLVConvexEPoly; do
        radius=$(saved_key "$kind" StellateRadius)
        case "$radius" in
        none | missing) fail "the $kind drawn from its cell was not saved" ;;
        esac
    done
    # Spoke 0 runs from the inside radius (half the outer one when drawn) out to where the drag
    # ended.
    "$probe" "$work/kinds.xwd" line $((wx + 182)) $((wy + 420)) $((wx + 210)) $((wy + 420)) >/dev/null \
        || fail "no spoke out to where the drag ended"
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
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        xdotool mousemove $((wx + 300)) $((wy + 300)) mousedown 1
        settle
        xdotool mousemove $((wx + 330)) $((wy + 300))
        settle
        xdotool type --delay 80 "7"
        settle
        xdotool mousemove $((wx + 370)) $((wy + 300))
        settle
        xdotool mousemove $((wx + 400)) $((wy + 300))
        settle
        xdotool mouseup 1
        settle
        # Deselect, so that no handle covers the outline in the grab.
        xdotool key --clearmodifiers Escape
        settle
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
        settle
        save_drawing
        saved=$(saved_stars)
        [ "$saved" = "none" ] || fail "Edit > Undo left '$saved' in the saved drawing"
    fi
    if [ -n "${stellate:-}" ]; then
        draw_gear_and_change_its_fall
        draw_each_new_kind
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -n "${stellate:-}" ]; then
        "$program" -C -t svg -p 72 -o "$work/svg" "$source" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
        paths=$(grep -c "<path" "$work/svg/stars.svg" 2>/dev/null)
        # The gear, the free polygon, the free star, the spokes and the convex polygon.
        [ "${paths:-0}" -ge 5 ] || fail "the SVG of the radial shapes holds ${paths:-0} paths, not 5"
    fi
fi

script_end "stellate star: passed"
