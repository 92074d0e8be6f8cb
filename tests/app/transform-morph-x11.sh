#!/bin/sh
# The morph palette through the real program on the X11 platform, as a user would: a drawing of
# one rectangle is opened and the rectangle selected with Select All; Tools > Flip > Transform...
# shows the Morph palette, whose Rotate box is ticked (opening its section) and 30 typed for the
# angle; Apply turns the rectangle, and the saved file holds it turned by 30 degrees counter-
# clockwise (as the drawing shows angles) about its own centre, its sides kept. Choosing Transform... again closes the palette. Run under xvfb-run
# with the program and the drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

# The first graphic of the saved drawing: its class, then its angle, centre and sides when it is
# a turned rectangle.
saved_rectangle() {
    python3 - "$source" <<'PY'
import json, sys
graphic = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"][0]
def field(name):
    return str(next((v for k, v in graphic.items() if k.endswith(name)), "-")).replace(" ", "")
print(graphic.get("Class"), field("AngleRotatedRect"), field("CenterRotatedRect"), field("WidthRotatedRect"),
      field("HeightRotatedRect"))
PY
}

# Tools > Flip > Transform..., by the keyboard once the Tools menu is open: Flip is the third
# item (the separator is skipped), Transform... the first of its submenu.
choose_transform_item() {
    click_at $((wx + 256)) $((wy + 8))
    [ -n "$(open_menu "$window")" ] || { fail "the Tools menu does not open"; return 1; }
    xdotool key Down Down Down Right
    settle
    xdotool key Return
    settle
}

source="$work/one-rectangle.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xdotool key --clearmodifiers ctrl+a
    settle
    if choose_transform_item && morph=$(window_named "Morph"); then
        set -- $(window_geometry "$morph")
        mx=$1 my=$2 mw=$3 mh=$4
        # The Rotate box: the second row, below Scale. Ticking it opens the angle's row below,
        # and Tab goes from the box to the angle's field.
        click_at $((mx + 40)) $((my + 47))
        xdotool key --clearmodifiers Tab
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "30"
        xdotool key --clearmodifiers Return
        settle
        # Apply, centred at the bottom of the window that has grown by the angle's row.
        set -- $(window_geometry "$morph")
        [ "$4" -gt "$mh" ] || fail "ticking Rotate does not open its section ($mh, then $4 high)"
        click_at $(($1 + $3 / 2)) $(($2 + $4 - 20))
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        settle
        save_drawing
        set -- $(saved_rectangle)
        [ "$1" = "CLVRotatedRect" ] || fail "the saved graphic is a $1, not a turned rectangle"
        python3 -c "
import sys
angle, centre, width, height = float(sys.argv[1]), sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
# Typed 30 is counter-clockwise as the drawing shows angles: natively (clockwise) 330.
turned = abs(angle - 330) < 0.01
sys.exit(0 if turned and centre == '{200,160}' and (width, height) == (200, 80) else 1)" "${2:--1}" "${3:--}" "${4:-0}" "${5:-0}" \
            || fail "the saved rectangle is not turned by 30 degrees about its centre: $*"
        # Transform... again closes the palette.
        choose_transform_item
        xdotool search --onlyvisible --name "^Morph\$" >/dev/null 2>&1 && fail "Transform... again leaves the palette open"
    else
        fail "Tools > Flip > Transform... shows no Morph palette"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

script_end "morph palette: the rectangle turned and saved"
