#!/bin/sh
# The free transform palette through the real program on the X11 platform, as a user would: a
# drawing of one 200 by 80 rectangle is opened and the rectangle selected with Select All; Tools >
# Free Transform > Free Transform... shows the palette; Add wraps the rectangle in a free
# transform, 45 typed into the Rotation field turns it, and Apply bakes the turn into the outline.
# The saved file holds one outline whose corners lie about the rectangle's centre, its long sides
# at 45 degrees, and the canvas shows it turned, by pixels. Run under xvfb-run and a window manager
# (with-window-manager.sh) with the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's graphics, one a line: the class, then the outline's corners "X,Y" (where
# each of its segments ends).
saved_outline() {
    python3 - "$source" <<'PY'
import json, re, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        corners = []
        for command, numbers in re.findall(r"([MLC])([^MLCZz]*)", graphic.get("SVGPath", "")):
            values = re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", numbers)
            if len(values) >= 2:
                corners.append(f"{values[-2]},{values[-1]}")
        print(graphic.get("Class"), " ".join(corners))
PY
}

# Tools > Free Transform > Free Transform..., by the keyboard once the Tools menu is open: Free
# Transform is the sixth item (the separator is skipped), Free Transform... the first of its
# submenu.
choose_free_transform_item() {
    [ -n "$(open_menu_titled "$window" Tools "$palette")" ] || { fail "the Tools menu does not open"; return 1; }
    xdotool key Down Down Down Down Down Down Right
    settle
    xdotool key Return
    settle
}

# A point of the palette, in points from its inside's upper left corner.
click_palette() {
    set -- "$1" "$2" $(window_geometry "$transform")
    click_at $(($3 + $1)) $(($4 + $2))
}

source="$work/one-rectangle.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/open.xwd"
    corner=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    xdotool key --clearmodifiers ctrl+a
    settle
    if choose_free_transform_item && transform=$(window_named "Free Transform"); then
        # The palette's rows: Rotation's field at the top right, the Add button below the six
        # value rows and the Transforms pop-up, Apply in the middle of the row below Add's.
        click_palette 55 214
        click_palette 232 19
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "45"
        xdotool key --clearmodifiers Return
        settle
        click_palette 152 242
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        settle
        save_drawing
        outline=$(saved_outline)
        python3 - "$outline" <<'PY' || fail "the saved drawing is not the rectangle turned by 45 degrees: $outline"
import math, sys
lines = sys.argv[1].splitlines()
if len(lines) != 1:
    sys.exit(1)
points = [tuple(map(float, p.split(","))) for p in lines[0].split()[1:]]
if len(points) < 4:
    sys.exit(1)
# Every corner of the rectangle (100, 120)-(300, 200) lies 107.7 from the centre (200, 160), and a
# long side runs at 45 degrees.
corners = points[:4]
if any(abs(math.hypot(x - 200, y - 160) - math.hypot(100, 40)) > 0.05 for x, y in corners):
    sys.exit(1)
sides = [math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) for a, b in zip(corners, corners[1:])]
sys.exit(0 if any(abs(abs(s) % 90 - 45) < 0.05 for s in sides) else 1)
PY
        # On the canvas, with the selection cleared by a click on empty page: the turned outline's
        # top corner is drawn, and the rectangle's old upper right corner is empty.
        click_at $((ox + 450)) $((oy + 400))
        xwd -root -silent >"$work/turned.xwd"
        top=$(python3 "$probe" "$work/turned.xwd" ink $((ox + 152)) $((oy + 58)) $((ox + 164)) $((oy + 66)))
        [ "$top" -gt 0 ] || fail "the canvas shows nothing at the turned rectangle's top corner"
        old=$(python3 "$probe" "$work/turned.xwd" ink $((ox + 292)) $((oy + 114)) $((ox + 306)) $((oy + 126)))
        [ "$old" -eq 0 ] || fail "the canvas still shows $old dark pixels at the rectangle's old corner"
    else
        fail "Tools > Free Transform > Free Transform... shows no Free Transform palette"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

script_end "free transform palette: the rectangle turned by 45 degrees and saved"
