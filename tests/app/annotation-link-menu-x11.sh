#!/bin/sh
# Text along a path as a link and the path's context menu, in the real program on the X11
# platform: the red curve's contour text reads "Plan at https://example.org/plan here"; the
# curve clicked and double-clicked, the program follows the path's link as links are followed
# (through the desktop's opener, here a stand-in xdg-open that notes what it was given). A right
# click on the selected curve then pops up its menu, whose last item is "Annotation": chosen, the
# Annotation palette shows, and its Fonts button brings up the font panel. Run under xvfb-run with
# the program, the drawing (annotated-path.vlojson) and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The desktop's opener of links: notes its argument.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
echo "\$1" >"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH"
export PATH

source="$work/linked-path.vlojson"
sed 's|"Text": {"String": "Hello along the whole curve"}|"Text": {"String": "Plan at https://example.org/plan here"}|' \
    "$drawing" >"$source"
grep -q "example.org/plan" "$source" || fail "the fixture's text was not replaced"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The top of the curve: selected by a click, then double-clicked.
    xdotool mousemove $((ox + 200)) $((oy + 125)) click 1
    settle
    xdotool click --repeat 2 --delay 120 1
    wait_until 20 test -s "$work/opened"
    opened=$(cat "$work/opened" 2>/dev/null)
    [ "$opened" = "https://example.org/plan" ] || fail "the double click follows '$opened', not the annotation's link"

    # The curve's own menu: its last item opens the Annotation palette.
    xdotool mousemove $((ox + 200)) $((oy + 125)) click 1
    settle
    xdotool click 3
    menu=$(open_menu "$window")
    if [ -n "$menu" ]; then
        xdotool key --clearmodifiers Up
        settle
        xdotool key --clearmodifiers Return
        if annotation=$(window_named "Annotation"); then
            # Its Fonts button, left of the help button at the bottom right: the font panel shows.
            xdotool windowactivate --sync "$annotation" 2>/dev/null || xdotool windowfocus "$annotation"
            settle
            set -- $(window_geometry "$annotation")
            xdotool mousemove $(($1 + $3 - 62)) $(($2 + $4 - 20)) click 1
            window_named "Select Font" >/dev/null || fail "the palette's Fonts button shows no font panel"
        else
            fail "the context menu's last item shows no Annotation palette"
        fi
    else
        fail "a right click on the selected curve shows no menu"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

script_end "annotation link and menu: the link followed, the palette and the font panel shown"
