#!/bin/sh
# The grids and connectors palettes through the real program on the X11 platform. A drawing of
# two rectangles and the connector between them is opened; Format > Grid >
# Grids... opens the grids palette, where half an inch (0.5") is typed into the major horizontal spacing
# and Show Major Grid is checked: a grab shows vertical grid lines 36 points apart and horizontal
# ones 72 apart. Edit > Undo twice hides the grid again. Then the connector is selected (Select
# All: the palette works on the connectors among them), Tools > Connectors opens its palette,
# "Quarters" is chosen and the drawing saved: the saved connector's settings say Quarters. With
# nothing selected, "Thirds" is chosen and the palette's Current button Ctrl-clicked: after
# quitting, the user defaults hold it, and a second run keeps it; likewise Abbreviate chosen in
# Tools > Dimensions with nothing selected. Run under xvfb-run with the program, the drawing and
# screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/connected.vlojson"
cp "$drawing" "$source"
defaults="$work/home/config/velloran"

# Lines of the grid colour (light blue over the white page) along a row (or a column) of the
# grab: the distances between the starts of consecutive runs, most common first.
grid_spacing() {
    python3 - "$1" "$probe" "$2" "$3" "$4" "$5" <<'PY'
import collections, sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[1])
axis, x0, y0, length = sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
starts, inside = [], False
for step in range(length):
    x, y = (x0 + step, y0) if axis == "x" else (x0, y0 + step)
    if x >= width or y >= height:
        break
    r, g, b = pixel(x, y)
    line = b > 240 and r < 250 and b - r > 8
    if line and not inside:
        starts.append(step)
    inside = line
gaps = collections.Counter(b - a for a, b in zip(starts, starts[1:]))
print(" ".join("%d:%d" % (gap, count) for gap, count in gaps.most_common(3)) or "none")
PY
}

if open_beside_palette "$source"; then
    # Format > Grid > Grids...: the second row of the Format menu opens the Grid submenu.
    choose_format_item 1
    submenu=$(open_menu "$window")
    if [ -n "$submenu" ]; then
        set -- $(window_geometry "$submenu")
        click_at $(($1 + 40)) $(($2 + 14))
    fi
    if grids=$(window_named "Grids"); then
        xdotool windowmove "$grids" 1150 300
        settle
        set -- $(window_geometry "$grids")
        gx=$1 gy=$2
        # The major horizontal spacing field, then Show Major Grid, on the palette's first tab.
        click_at $((gx + 162)) $((gy + 106))
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 '0.5"'
        xdotool key --clearmodifiers Return
        settle
        click_at $((gx + 120)) $((gy + 231))
    else
        fail "Format > Grid > Grids... shows no Grids palette"
    fi
    xwd -root -silent >"$work/grid.xwd"
    # Across and down the canvas, right of the Tools palette and below the window's bars.
    across=$(grid_spacing "$work/grid.xwd" x $((wx + 150)) $((wy + 500)) 700)
    down=$(grid_spacing "$work/grid.xwd" y $((wx + 505)) $((wy + 150)) 600)
    echo "grid across: $across; down: $down"
    case "$across" in 36:*) ;; *) fail "the vertical grid lines are not 36 points apart ($across)" ;; esac
    case "$down" in 72:*) ;; *) fail "the horizontal grid lines are not 72 points apart ($down)" ;; esac

    # Two steps back: the grid hides again.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    xdotool key --clearmodifiers ctrl+z
    settle
    xdotool key --clearmodifiers ctrl+z
    settle
    xwd -root -silent >"$work/undone.xwd"
    undone=$(grid_spacing "$work/undone.xwd" x $((wx + 150)) $((wy + 500)) 700)
    echo "after two undos: $undone"
    [ "$undone" = "none" ] || fail "Edit > Undo twice leaves grid lines ($undone)"

    # The connector's resolution.
    xdotool key --clearmodifiers ctrl+a
    settle
    # Tools: Connectors is the fourteenth row of the menu.
    click_at $((wx + 256)) $((wy + 8))
    tools=$(open_menu "$window" "$grids")
    if [ -n "$tools" ]; then
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 13 * ($4 - 4) / 24 + 11))
    else
        fail "the Tools menu does not open"
    fi
    if connectors=$(window_named "Connectors"); then
        xdotool windowmove "$connectors" 1150 750
        settle
        set -- $(window_geometry "$connectors")
        cx=$1 cy=$2
        # The resolution pop-up shows Halves: two rows down is Quarters.
        click_at $((cx + 143)) $((cy + 20))
        xdotool key --clearmodifiers Down Down Return
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        settle
        save_drawing
        grep -q '"Quarters"' "$source" || fail "the saved connector's settings do not say Quarters"

        # Nothing selected: the palette edits the default for new connectors; Ctrl-click Current.
        xdotool key --clearmodifiers ctrl+shift+a
        settle
        click_at $((cx + 143)) $((cy + 20))
        xdotool key --clearmodifiers Up Return
        settle
        xdotool mousemove $((cx + 135)) $((cy + 226))
        settle
        xdotool keydown ctrl click 1 keyup ctrl
        settle
    else
        fail "Tools > Connectors shows no Connectors palette"
    fi

    # Tools > Dimensions with nothing selected: Abbreviate, one row below Nothing, made the
    # stored default for new dimensions with a Ctrl-click on Current.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    click_at $((wx + 256)) $((wy + 8))
    tools=$(open_menu "$window" "$grids" "${connectors:-}")
    if [ -n "$tools" ]; then
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 16 * ($4 - 4) / 24 + 11))
    else
        fail "the Tools menu does not open a third time"
    fi
    if dimensions=$(window_named "Dimension"); then
        xdotool windowmove "$dimensions" 1200 800
        settle
        set -- $(window_geometry "$dimensions")
        dx=$1 dy=$2
        # The units pop-up on the palette's first page, the Number page.
        click_at $((dx + 215)) $((dy + 55))
        xdotool key --clearmodifiers Down Return
        settle
        xdotool mousemove $((dx + 253)) $((dy + 357))
        settle
        xdotool keydown ctrl click 1 keyup ctrl
        settle
    else
        fail "Tools > Dimensions shows no Dimension palette"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -rqs 'Thirds' "$defaults" || fail "the user defaults do not keep Thirds for new connectors"
    dimension_units() {
        python3 - "$defaults/Velloran.plist" <<'PY'
import plistlib, sys
try:
    with open(sys.argv[1], "rb") as f:
        print(plistlib.load(f).get("Dimension.Calvorn", {}).get("DimensionUnits", "none"))
except Exception as e:
    print("unreadable", e)
PY
    }
    [ "$(dimension_units)" = "Abbreviate" ] || fail "the user defaults keep $(dimension_units) for new dimensions, not Abbreviate"

    # A second run: the stored default is read and kept.
    "$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
    pid=$!
    window_named "$(basename "$source")" >/dev/null || fail "the second run shows no drawing window"
    settle
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    grep -rqs 'Thirds' "$defaults" || fail "after a second run the user defaults lost Thirds"
    [ "$(dimension_units)" = "Abbreviate" ] || fail "after a second run new dimensions write $(dimension_units)"
fi

script_end "grid, connector and dimension palettes: passed"
