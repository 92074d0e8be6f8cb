#!/bin/sh
# The user's own tool sets and quick keys in the real program, from empty data folders but for a
# set file of random bytes: View > User Tools > New... opens the editor, the Tools palette's
# rectangle and oval cells are dragged onto its first two cells, the set is named "Shapes" and
# saved; View > User Tools > Shapes shows its palette, whose rectangle cell draws a rectangle (seen
# in the canvas's pixels: Xvfb grabs the palettes' tool windows black, so only the page is read); after a quit and a second launch the palette stands where it stood and
# UserTools/Shapes.plist holds the two tools. Then Velloran > Quick Keys...: "q" selected takes
# the oval from Add > Tools; the window closed, q pressed over the canvas and a drag draw an oval,
# which the saved drawing holds. The file of random bytes is skipped at launch and stays byte for
# byte: once each launch is through, an alert names it, and it stays in the menu. Run under xvfb-run with the program, the empty drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

sets="$XDG_DATA_HOME/velloran/UserTools"
mkdir -p "$sets"
python3 - "$sets/Noise.plist" <<'PY'
import random, sys
random.seed(174)
open(sys.argv[1], "wb").write(bytes(random.randrange(256) for _ in range(3000)))
PY
cp "$sets/Noise.plist" "$work/noise.before"

# Whether a grab of the drawing window shows the outline of the rectangle dragged from X0 Y0 to
# X1 Y1 (inside the window): a dark run along most of its top edge and of its left edge.
rectangle_shown() {
    xwd -id "$window" -silent >"$work/$1.xwd"
    python3 - "$work/$1.xwd" "$2" "$3" "$4" "$5" <<'PY'
import sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
def dark(x, y):
    r, g, b = pixel(x, y)
    return r + g + b < 400
def row(y):
    return max((sum(dark(x, y) for x in range(x0, x1)) for y in range(y - 4, y + 5)), default=0)
def column(x):
    return max((sum(dark(x, y) for y in range(y0, y1)) for x in range(x - 4, x + 5)), default=0)
top, left = row(y0), column(x0)
print("rectangle outline: top", top, "of", x1 - x0, "left", left, "of", y1 - y0)
sys.exit(0 if top >= (x1 - x0) * 8 // 10 and left >= (y1 - y0) * 8 // 10 else 1)
PY
}

# The set file of random bytes does not read: an alert names it once the launch is through.
dismiss_unreadable_set_alert() {
    close_alert_named 'The tool set .*Noise.* cannot be opened\.'
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}

source="$work/shapes.vlojson"
cp "$drawing" "$source"
if ! open_beside_palette "$source"; then
    script_end "the program did not open its windows"
fi
dismiss_unreadable_set_alert

# --- New...: the editor, two tools dragged in, the name, Save -----------------------------------
# The menu lists Noise (a file, though it does not read), then New..., Remove and Edit.
choose_user_tools_item 2
if editor=$(window_named "User Tools Editor"); then
    xdotool windowmove "$editor" 700 200
    settle
    set -- $(window_geometry "$editor")
    ex=$1 ey=$2
    # The construction matrix stands 120 below the window's top, 14 from its left; its cells of
    # 42 points are 8 apart inside a 12-point margin.
    first_x=$((ex + 14 + 12 + 8 + 21))
    cell_y=$((ey + 120 + 12 + 8 + 21))
    set -- $(tools_cell 4 1)
    drag "$1" "$2" "$first_x" "$cell_y"
    settle
    set -- $(tools_cell 5 1)
    drag "$1" "$2" $((first_x + 50)) "$cell_y"
    settle
    # The name field is the first field; Save stands in the bottom-right corner.
    xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
    click_at $((ex + 120)) $((ey + 20))
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 50 "Shapes"
    xdotool key Tab
    settle
    set -- $(window_geometry "$editor")
    click_at $(($1 + $3 - 50)) $(($2 + $4 - 20))
else
    fail "View > User Tools > New... shows no editor"
fi
[ -f "$sets/Shapes.plist" ] || fail "saving the editor's set writes no UserTools/Shapes.plist"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle

# --- its palette draws a rectangle ----------------------------------------------------------------
# The menu lists Noise and Shapes now.
choose_user_tools_item 2
rectangle_shown before 220 220 340 300 >/dev/null && fail "the page shows a rectangle before one is drawn"
if shapes=$(window_named "Shapes"); then
    set -- $(window_geometry "$shapes")
    # Its first cell: 42 points in a 12-point border.
    click_at $(($1 + 33)) $(($2 + 33))
    drag $((wx + 220)) $((wy + 220)) $((wx + 340)) $((wy + 300))
    settle
    xdotool windowmove "$shapes" 1000 260
    settle
    shapes_place=$(window_geometry "$shapes")
else
    fail "View > User Tools > Shapes shows no palette"
    shapes_place=""
fi
rectangle_shown after 220 220 340 300 || fail "the Shapes palette's rectangle drew no rectangle on the canvas"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
save_drawing
xdotool key --clearmodifiers ctrl+q
wait "$pid" 2>/dev/null

python3 - "$source" <<'PY' || fail "the saved drawing holds no rectangle"
import json, sys
document = json.load(open(sys.argv[1]))
kinds = [g.get("Class") for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
print("graphics:", kinds)
sys.exit(0 if kinds.count("CLVRectangle") == 1 else 1)
PY

# --- the second launch: the palette where it stood, the file with two tools ---------------------
if open_beside_palette "$source"; then
    dismiss_unreadable_set_alert
    if shapes=$(window_named "Shapes"); then
        [ "$(window_geometry "$shapes")" = "$shapes_place" ] ||
            fail "the Shapes palette reopens at $(window_geometry "$shapes"), not $shapes_place"
    else
        fail "the Shapes palette open at quit does not reopen at launch"
    fi
    python3 - "$sets/Shapes.plist" <<'PY' || fail "UserTools/Shapes.plist does not hold the two tools"
import plistlib, sys
stored = plistlib.load(open(sys.argv[1], "rb"))
tools = [cell for cell in stored.get("UserToolsArray", []) if isinstance(cell, dict)]
print("tools:", [t.get("Class") for t in tools])
sys.exit(0 if [t.get("Class") for t in tools] == ["CLVRectangle", "CLVOval"] else 1)
PY
    # --- Velloran > Quick Keys...: "q" takes the oval from Add > Tools ------------------------
    # Velloran > Quick Keys... is the menu's fourth item, after About, Settings... and Menu Keys....
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    xdotool mousemove $((wx + 20)) $((wy + 8)) click 1
    settle
    xdotool key Down Down Down Down Return
    if quick_keys=$(window_named "Quick Keys"); then
        set -- $(window_geometry "$quick_keys")
        qx=$1 qy=$2 qw=$3 qh=$4
        # "q" is the keyboard's first key; Add stands right of the middle, above the file buttons.
        click_at $((qx + 44)) $((qy + 49))
        click_at $((qx + qw * 61 / 100)) $((qy + qh - 51))
        # Add > Tools, the first submenu, holds a submenu per row of the Tools palette: the
        # oval is the second cell of the sixth row.
        xdotool key Down Right
        settle
        for step in $(seq 5); do xdotool key Down; settle; done
        xdotool key Right
        settle
        xdotool key Down Return
        settle
        # Closed as it was shown.
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        xdotool mousemove $((wx + 20)) $((wy + 8)) click 1
        settle
        xdotool key Down Down Down Down Return
        settle
        [ -n "$(xdotool search --onlyvisible --name '^Quick Keys$' 2>/dev/null)" ] && fail "the Quick Keys window stays open"
    else
        fail "Velloran > Quick Keys... shows no window"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    xdotool mousemove $((wx + 200)) $((wy + 420))
    settle
    xdotool key q
    settle
    drag $((wx + 200)) $((wy + 420)) $((wx + 320)) $((wy + 500))
    save_drawing
    xdotool key --clearmodifiers ctrl+q
    wait "$pid" 2>/dev/null
    python3 - "$source" <<'PY' || fail "q over the canvas and a drag made no oval in the saved drawing"
import json, sys
document = json.load(open(sys.argv[1]))
kinds = [g.get("Class") for layer in document["CLVLayersList"] for g in layer["GraphicsList"]]
print("graphics:", kinds)
sys.exit(0 if "CLVOval" in kinds and "CLVRectangle" in kinds else 1)
PY
fi

cmp -s "$sets/Noise.plist" "$work/noise.before" || fail "the set file of random bytes changed"
script_end "user tool sets and quick keys: made in their windows, drawn with, reopened at launch"
