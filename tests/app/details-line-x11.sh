#!/bin/sh
# The details drawer's line page in the real program, driven by xdotool as a user drives it: a
# drawing on a millimetre scale with a closed polyline, a black line from (150, 300) to (250, 300)
# and a group of two rectangles is opened, the line clicked, Tools > Graphic Details (Ctrl+Shift+D)
# opens the drawer on its "Line" page; "2in" typed as the Polar length with Return, then Edit >
# Undo and Edit > Redo chosen from the menu bar, and Ctrl+S: the saved line ends 144 points from
# its start, and a grab (the drawer closed again) shows its end there by pixels. Run under
# xvfb-run with a window manager, the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

saved_line() {
    python3 - "$source" <<'PY'
import json, re, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
line = [g for g in graphics if g["Class"] == "CLVLine"][0]
numbers = [float(n) for n in re.findall(r"-?[0-9.]+", line["SVGPath"])]
print("%g %g %g %g" % tuple(numbers[:4]))
PY
}

# The menu bar's Edit menu, its item at ROW (0 Undo, 1 Redo) of 22-point rows.
choose_edit_item() {
    set -- "$1" $(window_geometry "$window")
    # "Edit", the third title of the menu bar, after the application's and "File".
    xdotool mousemove $(($2 + 115)) $(($3 + 8)) click 1
    settle
    edit_menu=$(open_menu "$window" "$palette")
    [ -n "$edit_menu" ] || { fail "the click on the menu bar opens no Edit menu"; return 1; }
    set -- "$1" $(window_geometry "$edit_menu")
    xdotool mousemove $(($2 + 40)) $(($3 + 4 + 22 * $1 + 11))
    settle
    xdotool click 1
    settle
}

source="$work/shapes.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    click_at $((ox + 200)) $((oy + 300))
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    if [ "$1" = none ] || [ "$#" -lt 11 ]; then
        fail "Tools > Graphic Details shows no drawer with the line page's fields ($found)"
    else
        # The page's last two fields are the length and the angle (the swap button below them
        # is no white box).
        eval "length_y=\${$(($# - 1))}"
        click_at $((wx + 160)) "$length_y"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "2in"
        xdotool key --clearmodifiers Return
        settle
        save_drawing
        saved=$(saved_line)
        [ "$saved" = "150 300 294 300" ] || fail "2in as the length saved the line '$saved', not 144 points long"
        choose_edit_item 0
        save_drawing
        saved=$(saved_line)
        [ "$saved" = "150 300 250 300" ] || fail "Edit > Undo saved the line '$saved', not as it was"
        choose_edit_item 1
        save_drawing
        saved=$(saved_line)
        [ "$saved" = "150 300 294 300" ] || fail "Edit > Redo saved the line '$saved', not 144 points long"
        # The drawer closed, the page is where it was: the line reaches x 294 and stops there.
        xdotool key --clearmodifiers ctrl+shift+d
        settle
        xwd -root -silent >"$work/after.xwd"
        corner=$(python3 "$probe" "$work/after.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page after closing the drawer"
        set -- ${corner:-$ox $oy}
        python3 "$probe" "$work/after.xwd" line $(($1 + 160)) $(($2 + 300)) $(($1 + 288)) $(($2 + 300)) \
            || fail "no line drawn out to x 294"
        near_end=$(python3 "$probe" "$work/after.xwd" ink $(($1 + 282)) $(($2 + 297)) $(($1 + 292)) $(($2 + 303)))
        [ "${near_end:-0}" -gt 0 ] || fail "nothing drawn just before x 294, where the line now ends"
        beyond=$(python3 "$probe" "$work/after.xwd" ink $(($1 + 300)) $(($2 + 297)) $(($1 + 330)) $(($2 + 303)))
        [ "${beyond:-1}" -eq 0 ] || fail "the line is drawn past its end ($beyond dark pixels past x 300)"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details line: passed"
