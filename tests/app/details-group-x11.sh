#!/bin/sh
# The group page of the details drawer in the real program, driven by xdotool as a user drives it:
# a drawing holding a group of three rectangles (members 11, 12 and 13 from the back) is opened,
# the group clicked and Tools > Graphic Details (Ctrl+Shift+D) opens the drawer on its page. 2
# typed in the member position field with Return chooses the second member; Tab to the Send to
# Front button and Space, then Ctrl+S: the saved group holds 11, 13, 12. Edit > Undo (Ctrl+Z) and
# Ctrl+S again: 11, 12, 13 as it was. Run under xvfb-run with a window manager, the program, the
# drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved group's members by their ids, from the back.
saved_members() {
    python3 - "$source" <<'PY'
import json, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
groups = [g for g in graphics if g.get("Class") == "CLVGroup"]
print(" ".join(str(int(m["GraphicID"])) for m in groups[0]["GroupGraphics"]) if groups else "none")
PY
}

source="$work/group.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    cx=$1 cy=$2
    # The first member, which the click makes the one the page describes.
    click_at $((cx + 180)) $((cy + 180))
    xdotool key --clearmodifiers ctrl+shift+d
    found=$(settled_drawer_fields "$work/open.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer: $found"
    set -- $found
    # The content metric, X, Y, width, height, then the member position field and its stepper.
    if [ "$1" = none ] || [ "$#" -lt 10 ]; then
        fail "Tools > Graphic Details shows no group page with its member position field ($found)"
    else
        shift $(($# - 2))
        position_field=$1
        click_at $((wx + 160)) "$position_field"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "2"
        xdotool key --clearmodifiers Return
        settle
        # From the field: the stepper, Remove From Group, Send to Front.
        xdotool key --clearmodifiers Tab Tab Tab
        settle
        xdotool key --clearmodifiers space
        settle
        save_drawing
        members=$(saved_members)
        [ "$members" = "11 13 12" ] || fail "Send to Front of the second member saved $members, not 11 13 12"
        xdotool key --clearmodifiers ctrl+z
        settle
        save_drawing
        members=$(saved_members)
        [ "$members" = "11 12 13" ] || fail "Edit > Undo saved $members, not the group as it was"
    fi
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details group: passed"
