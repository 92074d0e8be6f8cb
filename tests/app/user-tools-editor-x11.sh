#!/bin/sh
# The user tools editor in the real program, from empty settings folders: View > User Tools >
# New... opens the editor; the Tools palette's rectangle cell is dragged onto the editor's first
# cell and its oval onto the second; a third drop is undone by the program's keys (undone, redone
# and undone again); the set is named "Shapes" and saved. UserTools/Shapes.plist
# then holds the two tools in that order, and View > User Tools > Shapes opens its palette; Edit >
# Shapes takes the palette down while the editor shows, and Cancel brings it back. Run
# under xvfb-run with the program, the empty drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

sets="$XDG_DATA_HOME/velloran/UserTools"

source="$work/user-tools-editor.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    # With no set yet the submenu's one enabled item is New....
    choose_user_tools_item 1
    if editor=$(window_named "User Tools Editor"); then
        xdotool windowmove "$editor" 700 200
        settle
        set -- $(window_geometry "$editor")
        ex=$1 ey=$2 eh=$4
        # The construction matrix stands 120 below the window's top, 14 from its left; its cells
        # of 42 points are 8 apart inside a 12-point margin.
        first_x=$((ex + 14 + 12 + 8 + 21))
        cell_y=$((ey + 120 + 12 + 8 + 21))
        second_x=$((first_x + 50))
        set -- $(tools_cell 4 1)
        drag "$1" "$2" "$first_x" "$cell_y"
        settle
        set -- $(tools_cell 5 1)
        drag "$1" "$2" "$second_x" "$cell_y"
        settle
        set -- $(tools_cell 4 1)
        drag "$1" "$2" "$first_x" $((cell_y + 50))
        settle
        # Edit > Undo and Redo by their keys, in the editor: the third drop goes, comes back, goes.
        xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
        settle
        for keys in ctrl+z ctrl+shift+z ctrl+z; do
            xdotool key --clearmodifiers "$keys"
            settle
        done
        # The name field is the first field; the Save button stands in the bottom-right corner.
        xdotool windowactivate --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
        click_at $((ex + 120)) $((ey + 20))
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 50 "Shapes"
        xdotool key Tab
        settle
        set -- $(window_geometry "$editor")
        click_at $(($1 + $3 - 50)) $(($2 + $4 - 20))
        [ -n "$(xdotool search --onlyvisible --name '^User Tools Editor$' 2>/dev/null)" ] && fail "Save left the editor open"
    else
        fail "View > User Tools > New... shows no editor"
    fi
    python3 - "$sets/Shapes.plist" <<'PY' || fail "UserTools/Shapes.plist does not hold the rectangle and the oval alone"
import plistlib, sys
with open(sys.argv[1], "rb") as f:
    stored = plistlib.load(f)
cells = stored["UserToolsArray"]
print("cells:", [cell.get("Class") if isinstance(cell, dict) else cell for cell in cells])
tools = [c.get("Class") for c in cells if isinstance(c, dict)]
sys.exit(0 if stored["NameUserTools"] == "Shapes" and tools == ["CLVRectangle", "CLVOval"] else 1)
PY
    # Shapes is now the submenu's first item.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    choose_user_tools_item 1
    window_named "Shapes" >/dev/null || fail "View > User Tools > Shapes opens no palette"
    # Edit > Shapes (the fourth enabled item: Shapes, New..., Remove, Edit) takes the palette
    # down while the set is edited; Cancel brings it back.
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    choose_user_tools_item 4 1
    if editor=$(window_named "User Tools Editor"); then
        [ -n "$(xdotool search --onlyvisible --name '^Shapes$' 2>/dev/null)" ] && fail "the palette stays up while its set is edited"
        set -- $(window_geometry "$editor")
        click_at $(($1 + $3 - 84 - 18 + 42)) $(($2 + $4 - 21))
        window_named "Shapes" >/dev/null || fail "Cancel does not bring the set's palette back"
    else
        fail "View > User Tools > Edit > Shapes shows no editor"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
fi
script_end "the user tools editor makes a set from dragged tools"
