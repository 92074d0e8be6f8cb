#!/bin/sh
# An arc set to a length in the details drawer and trimmed against a line, in the real program on
# the X11 platform, as a user does it: with the arc report on Length (as a user left it), the Arc
# cell, a press at (300, 300), a drag to (400, 300), the release, a move to (300, 200) and a click
# draw the quarter from the right up to the top; Ctrl+S saves radius 100, start 0 and end 3 pi / 2.
# Tools > Graphic Details, a length of 100 points (in the drawing's centimetres) typed into the
# size field with Return and Ctrl+S: the end is 2 pi - 1. A line drawn across the arc near its end, the arc clicked, Tools > Combine > Trim End
# and Ctrl+S: the arc ends at the line; Edit > Undo and Ctrl+S: 2 pi - 1 again. An upright drawn
# ahead of the end, the arc clicked, Tools > Combine > Extend End and Ctrl+S: the end runs on along
# the circle to the upright; Edit > Undo and Ctrl+S: 2 pi - 1 again.
# Run under xvfb-run with a window manager, the program, an empty drawing and screen-probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The arc report the drawer's size field edits, as the program keeps it between launches.
mkdir -p "$XDG_CONFIG_HOME/velloran"
cat >"$XDG_CONFIG_HOME/velloran/Velloran.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>ApplicationStates.Calvorn</key>
  <dict>
    <key>ArcReport</key>
    <string>Length</string>
  </dict>
</dict>
</plist>
PLIST

source="$work/drawing.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || { script_end "unreachable"; }

at() { xdotool mousemove $((wx + $1)) $((wy + $2)); settle; }

# The saved arc's radius, start and end angles, or "none".
saved_arc() {
    python3 - "$source" <<'PY'
import json, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVArc":
            found.append(node)
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
if len(found) != 1:
    print("none", len(found))
else:
    arc = found[0]
    print(arc["ClArcRadius"], arc["ClArcStartAngle"], arc["ClArcEndAngle"])
PY
}
# Fails unless the saved arc has radius 100, starts at 0 and ends within 0.03 of END.
expect_arc_end() {
    eae_saved=$(saved_arc)
    echo "saved arc ($2): $eae_saved"
    python3 - "$1" $eae_saved <<'PY' || fail "$2: the saved arc is '$eae_saved'"
import math, sys
end = float(sys.argv[1])
try:
    radius, start, saved_end = (float(v) for v in sys.argv[2:5])
except ValueError:
    sys.exit(1)
ok = abs(radius - 100) <= 1.5 and min(start, 2 * math.pi - start) <= 0.02 and abs(saved_end - end) <= 0.03
sys.exit(0 if ok else 1)
PY
}

# The quarter from the right up to the top: press, drag out the radius, release, then the end
# followed with no button down and a click.
choose_tool 6 0
drag $((wx + 300)) $((wy + 300)) $((wx + 400)) $((wy + 300))
# Round the circle in steps of 15 degrees to the top.
for point in "397 274" "387 250" "371 229" "350 213" "326 203" "300 200"; do
    at $point
done
xdotool click 1
settle
save_drawing
expect_arc_end 4.71238898 "the quarter drawn"

# The arc is still selected: the drawer opens on its page, whose size field shows its length.
xdotool key --clearmodifiers ctrl+shift+d
set -- $(window_geometry "$window")
fields=$(settled_drawer_fields "$work/drawer.xwd" "$wx" "$wy" "$3" "$4")
echo "drawer: $fields"
set -- $fields
if [ "$1" = none ] || [ "$#" -lt 7 ]; then
    fail "Tools > Graphic Details shows no drawer with the arc's fields ($fields)"
else
    shift 6
    # A new drawing measures in centimetres: 100 points.
    type_into_field $((wx + 160)) "$1" 3.52777778
    save_drawing
    expect_arc_end 5.28318531 "100 typed as its length"
fi
xdotool key --clearmodifiers ctrl+shift+d
settle
# The drawer moved the window as it opened and closed: where it is now.
xdotool windowmove "$window" $((px + pw + 40)) 0
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2

# A line across the arc near its end, where x = 370: the arc crosses it at angle -0.795.
choose_tool 7 0
drag $((wx + 370)) $((wy + 200)) $((wx + 370)) $((wy + 260))
settle
choose_tool 0 0
# On the arc at angle -0.3, well before the line.
click_at $((wx + 300 + 96)) $((wy + 300 - 30))
# Tools, the sixth title; Combine the seventh of its rows; Trim End the submenu's last row.
click_at $((wx + 256)) $((wy + 8))
tools=$(open_menu "$window" "$palette")
if [ -z "$tools" ]; then
    fail "the Tools menu does not open"
else
    set -- $(window_geometry "$tools")
    # Below the one separator above it.
    xdotool mousemove $(($1 + 60)) $(($2 + 2 + 6 * ($4 - 4) / 24 + 19))
    settle
    combine=$(open_menu "$window" "$palette" "$tools")
    if [ -z "$combine" ]; then
        fail "Tools > Combine opens no submenu"
    else
        set -- $(window_geometry "$combine")
        xdotool mousemove $(($1 + 60)) $(($2 + 11))
        settle
        xdotool mousemove $(($1 + 60)) $(($2 + $4 - 13))
        settle
        xdotool click 1
        settle
    fi
fi
save_drawing
expect_arc_end $(python3 -c 'import math; print(2 * math.pi + math.atan2(-math.sqrt(100**2 - 70**2), 70))') \
    "Tools > Combine > Trim End"
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
expect_arc_end 5.28318531 "Edit > Undo of the trim"

# An upright ahead of the end, where x = 250: the end, run on over the top, meets it at 4 pi / 3.
choose_tool 7 0
drag $((wx + 250)) $((wy + 180)) $((wx + 250)) $((wy + 240))
settle
choose_tool 0 0
click_at $((wx + 300 + 96)) $((wy + 300 - 30))
# Tools > Combine > Extend End, the row above Trim Start.
click_at $((wx + 256)) $((wy + 8))
tools=$(open_menu "$window" "$palette")
if [ -z "$tools" ]; then
    fail "the Tools menu does not open for the extension"
else
    set -- $(window_geometry "$tools")
    xdotool mousemove $(($1 + 60)) $(($2 + 2 + 6 * ($4 - 4) / 24 + 19))
    settle
    combine=$(open_menu "$window" "$palette" "$tools")
    if [ -z "$combine" ]; then
        fail "Tools > Combine opens no submenu for the extension"
    else
        set -- $(window_geometry "$combine")
        xdotool mousemove $(($1 + 60)) $(($2 + 11))
        settle
        # Two rows of 20 above the last row's middle, over Trim Start.
        xdotool mousemove $(($1 + 60)) $(($2 + $4 - 13 - 40))
        settle
        xdotool click 1
        settle
    fi
fi
save_drawing
expect_arc_end 4.18879020 "Tools > Combine > Extend End"
xdotool key --clearmodifiers ctrl+z
settle
save_drawing
expect_arc_end 5.28318531 "Edit > Undo of the extension"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "arc length, trim and extend: all checks passed"
