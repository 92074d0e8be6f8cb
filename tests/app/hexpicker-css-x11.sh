#!/bin/sh
# The Web/CSS page of the colour panel through the real program on the X11 platform, as a user
# would: in a drawing of one red rectangle, the rectangle is selected with a click, Tools > Color &
# Style shows the style palette and a click on its fill well (the red swatch) activates it; Text >
# Font > Show Colors brings the colour panel forward, its "Web/CSS" tab is chosen and "nav" typed
# into the CSS field completes to navy, which Return applies: the saved drawing's fill is 0, 0,
# 128 / 255, and the page's settings file and its three colour lists are in the data folder. Run
# under xvfb-run with the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# "X Y" of the middle of the pure red swatch in a screen rectangle of a grab; nothing when none.
cat >"$work/red.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
xs, ys = [], []
for y in range(y0, y1):
    for x in range(x0, x1):
        p = pixel(x, y)
        if p and p[0] > 240 and p[1] < 20 and p[2] < 20:
            xs.append(x)
            ys.append(y)
if len(xs) > 20:
    print((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
PY

# The menu's item at ROW (counted from 0 among the items) when SEPARATORS thin separators stand
# before it in a menu of ITEMS items of one height: clicked.
click_menu_row() {
    set -- "$@" $(window_geometry "$1")
    cmr_pitch=$((($8 - 4) / $4))
    click_at $(($5 + 40)) $(($6 + $2 * cmr_pitch + 2 * $3 + cmr_pitch / 2))
}

source="$work/rectangle.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The rectangle (100, 120 to 300, 200 on the page) is selected with a click inside it.
    click_at $((ox + 200)) $((oy + 160))
    settle

    # Tools > Color & Style: the twelfth row, after nine items and two separators, of 24 items.
    if tools=$(open_menu_titled "$window" "Tools" "$palette"); then
        click_menu_row "$tools" 9 2 24
    else
        fail "the Tools menu does not open"
    fi
    if style=$(window_named "Color & Style"); then
        # The palette draws a moment after it maps: its red well is awaited, in a grab of the
        # palette's own window (a palette stands apart from the screen's grab).
        set -- $(window_geometry "$style")
        sx=$1 sy=$2 sw=$3 sh=$4
        found=
        red_well_shows() {
            settle
            xwd -id "$style" -silent >"$work/style.xwd"
            found=$(python3 "$work/red.py" "$probe" "$work/style.xwd" 0 0 "$sw" "$sh")
            [ -n "$found" ]
        }
        wait_until 30 red_well_shows
        if [ -n "$found" ]; then
            set -- $found
            well="$((sx + $1)) $((sy + $2))"
        else
            fail "the style palette shows no red fill well"
            well=
        fi
    else
        fail "Tools > Color & Style shows no style palette"
        well=
    fi

    if [ -n "$well" ]; then
        # The well, activated, brings the colour panel up; Show Colors brings it forward.
        click_at $well 1
        colors=$(window_named "Colors") || fail "the fill well brings up no colour panel"
        # Out of the way of the menu bar and the page.
        [ -n "$colors" ] && xdotool windowmove "$colors" 640 360
        settle
        [ -n "$colors" ] && echo "colour panel at $(window_geometry "$colors")"
        # Text > Font > Show Colors (Font is the Text menu's first row, Show Colors its second), from
        # the drawing window made active again.
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        if text=$(open_menu_titled "$window" "Text" "$palette" "$style" "$colors"); then
            set -- $(window_geometry "$text")
            xdotool mousemove $(($1 + 40)) $(($2 + 11))
            font=$(open_menu "$window" "$text" "$palette" "$style" "$colors")
            if [ -n "$font" ]; then
                set -- $(window_geometry "$font")
                click_at $(($1 + 40)) $(($2 + 11 + 22))
            else
                fail "Text > Font opens no submenu"
            fi
        else
            fail "the Text menu does not open"
        fi
        if [ -n "$colors" ] && window_named "Colors" >/dev/null; then
            settle
            set -- $(window_geometry "$colors")
            cx=$1 cy=$2
            # The "Web/CSS" tab follows the chooser's tab at the top left.
            click_at $((cx + 110)) $((cy + 16))
            settle
            # Its CSS field: the first row, right of the whole-code field.
            click_at $((cx + 200)) $((cy + 45))
            settle
            xdotool key --clearmodifiers ctrl+a
            xdotool type --delay 120 "nav"
            settle
            xdotool key --clearmodifiers Return
            settle
        else
            fail "Show Colors shows no colour panel"
        fi
    fi

    # Ctrl+S in the drawing window (a click on an empty part of the page gives it the keys; it
    # leaves the selection as it is only outside the rectangle, which is what is saved).
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    save_drawing
    python3 - "$source" <<'PY' || fail "the saved drawing's fill is not 0, 0, 128 / 255"
import json, sys
# The rectangle's style may be stored once and referred to: every fill the file holds is its.
def fills(value):
    if isinstance(value, dict):
        for key, inner in value.items():
            if key == "FillRGB":
                yield inner
            else:
                yield from fills(inner)
    elif isinstance(value, list):
        for inner in value:
            yield from fills(inner)
found = list(fills(json.load(open(sys.argv[1]))))
navy = lambda f: (abs(float(f["RedPlus"])) < 1e-4 and abs(float(f["GreenPlus"])) < 1e-4
                  and abs(float(f["BluePlus"]) - 128 / 255) < 1e-4)
print("fills:", found)
sys.exit(0 if found and all(navy(f) for f in found) else 1)
PY
    data="$work/home/data"
    [ -f "$data/tintwell/Settings.plist" ] || fail "no settings file of the Web/CSS page"
    for list in "Browser Safe" "CSS Keyword" "SVG Keyword"; do
        [ -f "$data/velloran/Colors/$list.clr" ] || fail "no colour list $list.clr"
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "the Web/CSS page colours the active well: ok"
