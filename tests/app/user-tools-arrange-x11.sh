#!/bin/sh
# The user's own tool palettes and the Arrange palette in the real program: a set file "Mine" (a
# rectangle tool and Align Left) in the UserTools folder is opened from View > User Tools; its
# rectangle cell draws two rectangles, both are selected and its Align Left cell aligns them; the
# palette is dragged, which rewrites the set's file; Format > Align > Arrange... shows the Arrange
# palette, whose Align Top button aligns their tops; the drawing is saved. The saved drawing holds
# the two rectangles with equal left edges and tops, the set file the new corner, and a grab of
# the screen the two aligned rectangles. A set file of random bytes is named in an alert at
# launch, opens no palette, says why, and stays byte for byte. Run under xvfb-run with the program, the empty drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

sets="$XDG_DATA_HOME/velloran/UserTools"
mkdir -p "$sets"
python3 - "$sets" <<'PY'
import os, plistlib, random, sys
folder = sys.argv[1]
mine = {"NameUserTools": "Mine", "NAcrossUserTools": "2", "NDownUserTools": "1", "TopLeftCorner": "{1000, 120}",
        "UserToolsArray": [{"Class": "CLVRectangle", "ToolTip": "Rectangle"}, {"Action": "AlignLeft", "ToolTip": "Align Left"}]}
with open(os.path.join(folder, "Mine.plist"), "wb") as f:
    plistlib.dump(mine, f, fmt=plistlib.FMT_XML)
random.seed(171)
with open(os.path.join(folder, "Noise.plist"), "wb") as f:
    f.write(bytes(random.randrange(256) for _ in range(3000)))
PY
cp "$sets/Noise.plist" "$work/noise.before"

# The cell COLUMN of the one-row palette at $ux $uy ($uw wide, two cells).
click_user_cell() {
    click_at $((ux + uw * (2 * $1 + 1) / 4)) $((uy + uh / 2)) "${2:-0.5}"
}

source="$work/user-tools.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    # The set file of random bytes is named in an alert once the launch is through.
    close_alert_named 'The tool set .*Noise.* cannot be opened\.'
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    choose_user_tools_item 1
    if mine=$(window_named "Mine"); then
        set -- $(window_geometry "$mine")
        ux=$1 uy=$2 uw=$3 uh=$4
        click_user_cell 0 1.5
        drag $((wx + 200)) $((wy + 200)) $((wx + 300)) $((wy + 260))
        settle
        click_user_cell 0 1.5
        drag $((wx + 260)) $((wy + 320)) $((wx + 340)) $((wy + 400))
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        xdotool key --clearmodifiers ctrl+a
        settle
        click_user_cell 1 1.5
        # Moved, the palette writes its corner into its set's file once it stands still.
        xdotool windowmove "$mine" 1040 300
        settle
    else
        fail "View > User Tools > Mine shows no palette"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    # Format > Align > Arrange...: the Align submenu's last item.
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    for step in $(seq 3); do xdotool key Down; settle; done
    xdotool key Right
    settle
    xdotool key Up
    xdotool key Return
    settle
    if arrange=$(window_named "Arrange"); then
        xdotool windowmove "$arrange" 1000 500
        settle
        set -- $(window_geometry "$arrange")
        # The Align page's six buttons of 50-point pitch centred under the tabs: Align Top the fourth.
        click_at $(($1 + $3 / 2 + 25)) $(($2 + 67))
    else
        fail "Format > Align > Arrange... shows no Arrange palette"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    # A click on the empty page deselects them, so their outlines show without knobs.
    click_at $((wx + 450)) $((wy + 600))
    xwd -root -silent >"$work/screen.xwd"
    save_drawing
    # A set file of random bytes: no palette, an alert that says why.
    choose_user_tools_item 2
    window_named "Noise" >/dev/null 2>&1 && fail "a set file of random bytes opened a palette"
    grep -q "Noise” cannot be opened" "$work/run.log" || fail "a set file of random bytes is refused without a word"
    kill "$pid"
    wait "$pid" 2>/dev/null

    python3 - "$source" <<'PY' || fail "the saved drawing does not hold two rectangles aligned left and top"
import json, re, sys
document = json.load(open(sys.argv[1]))
rects = [g for layer in document["CLVLayersList"] for g in layer["GraphicsList"] if g.get("Class") == "CLVRectangle"]
bounds = [tuple(float(n) for n in re.findall(r"-?[\d.]+", g.get("Bounds", ""))) for g in rects]
print("rectangles:", bounds)
sys.exit(0 if len(bounds) == 2 and abs(bounds[0][0] - bounds[1][0]) < 0.01 and abs(bounds[0][1] - bounds[1][1]) < 0.01 else 1)
PY
    python3 - "$sets/Mine.plist" <<'PY' || fail "moving the palette did not write its corner into Mine.plist"
import plistlib, sys
stored = plistlib.load(open(sys.argv[1], "rb"))
print("corner:", stored.get("TopLeftCorner"), "cells:", len(stored.get("UserToolsArray", [])))
sys.exit(0 if stored.get("TopLeftCorner") not in (None, "{1000, 120}") and len(stored["UserToolsArray"]) == 2 else 1)
PY
    cmp -s "$sets/Noise.plist" "$work/noise.before" || fail "the set file of random bytes changed"
    # The two rectangles share their top-left corner: from one outline pixel a line runs right
    # the wider one's 100 points and down the taller one's 80, which neither drew alone.
    python3 - "$work/screen.xwd" "$wx" "$wy" <<'PY' || fail "the screen shows no two rectangles sharing a corner"
import sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[1])
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
def dark(x, y):
    r, g, b = pixel(x, y)
    return r + g + b < 400
def run(x, y, dx, dy):
    n = 0
    while 0 <= x < width and 0 <= y < height and dark(x, y):
        n += 1
        x += dx
        y += dy
    return n
found = None
for y in range(y0 + 110, min(height, y0 + 700)):
    for x in range(x0 + 160, min(width, x0 + 700)):
        if dark(x, y) and run(x, y, 1, 0) >= 95 and run(x, y, 0, 1) >= 75:
            found = (x, y)
            break
    if found:
        break
print("shared corner:", found)
sys.exit(0 if found else 1)
PY
fi

script_end "user tools and arrange palette: all shown"
