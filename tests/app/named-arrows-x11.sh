#!/bin/sh
# The named custom arrows through the real program on the X11 platform, as a user would, with a
# fresh data folder: a drawing of one line is opened and the line selected, Tools > Arrows opened
# and its form pop-up clicked, which writes Arrows.plist from the seed drawing; the first seed
# shape chosen under "Custom" shows at the line's end on the screen (an xwd grab); the name pop-up
# of the Custom tab saves the arrow as "Mine", and the saved drawing holds the shape under
# "EndArrowShape". The program is quit and started again on a plain copy of the drawing: "Mine"
# chosen in the name pop-up puts the shape at the line's end again. Run under xvfb-run with the
# program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
export LC_MEASUREMENT=en_US.UTF-8
named="$XDG_DATA_HOME/velloran/Arrows.plist"

# The saved line's end shape, from the line itself or the drawing's archive store: its name or
# "none".
saved_end_shape() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
line = document["CLVLayersList"][0]["GraphicsList"][0]
arrow = line.get("ClBezArrow")
if isinstance(arrow, str):
    stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
    store = next(s for s in stores if s["Class_Store"] == "CLVArrow")
    arrow = next(m for b in store["Match_Hashes"] if b["BinIndex"] == arrow for m in b["BinMatches"])
shape = (arrow or {}).get("EndArrowShape")
print(shape.get("ArrowShapeName", "unnamed") if isinstance(shape, dict) and shape.get("ArrowShapePath") else "none")
PY
}

# Opens the drawing, selects its line, finds the line on the screen (lx1 ly: its end) and opens
# Tools > Arrows (ax ay: the palette's corner); fails when a step does not come.
open_arrows_on_line() {
    open_beside_palette "$1" || return 1
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 15)) $((wy + 400))) || { fail "no page on the screen"; return 1; }
    set -- $corner
    # The line runs from (150, 300) to (450, 300) on the page, a pixel a point.
    lx1=$(($1 + 450)) ly=$(($2 + 300)) blank_x=$(($1 + 300)) blank_y=$(($2 + 450))
    xdotool key --clearmodifiers ctrl+a
    settle
    # A palette left open at the last quit shows again at launch.
    arrows=$(xdotool search --onlyvisible --name "^Arrows\$" 2>/dev/null | head -n 1)
    if [ -z "$arrows" ]; then
        # Tools: the sixth title of the menu bar; Arrows is its thirteenth row.
        click_at $((wx + 256)) $((wy + 8))
        tools=$(open_menu "$window")
        [ -n "$tools" ] || { fail "the Tools menu does not open"; return 1; }
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 12 * ($4 - 4) / 24 + 11))
        arrows=$(window_named "Arrows") || { fail "Tools > Arrows shows no Arrows palette"; return 1; }
    fi
    set -- $(window_geometry "$arrows")
    ax=$1 ay=$2
}

# Marks just inside the line's end above the line itself, where a head 8 long and 6 wide lies;
# the line is deselected first so that its handle covers nothing.
end_head_marks() {
    click_at "$blank_x" "$blank_y"
    xwd -root -silent >"$work/$1.xwd"
    marked_pixels "$work/$1.xwd" $((lx1 - 9)) $((ly - 3)) $((lx1 - 4)) $((ly - 1))
}

# The Custom tab's name pop-up opened, and the item that the typed text starts chosen.
choose_in_name_popup() {
    click_at $((ax + 158)) $((ay + 22))
    click_at $((ax + 196)) $((ay + 55))
    xdotool type --delay 40 "$1"
    settle
    xdotool key Return
    settle
}

# The drawing saved from its window, and the program stopped.
save_and_stop() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
    save_drawing
    [ "$(saved_end_shape)" = "Dart" ] || fail "$1: the saved drawing's end shape is $(saved_end_shape)"
    kill "$pid"
    wait "$pid" 2>/dev/null
}

source="$work/one-line.vlojson"
cp "$drawing" "$source"
if open_arrows_on_line "$source"; then
    bare=$(end_head_marks bare)
    [ "${bare:-1}" -eq 0 ] || fail "the plain line shows marks at its end ($bare)"
    xdotool key --clearmodifiers ctrl+a
    settle
    [ -e "$named" ] && fail "Arrows.plist is there before a pop-up opened"
    # The form pop-up opens its menu: the named set is read, and written from the seed.
    click_at $((ax + 209)) $((ay + 55))
    [ -s "$named" ] || fail "opening the form pop-up writes no Arrows.plist"
    grep -q "<string>Dart</string>" "$named" 2>/dev/null || fail "Arrows.plist holds no seed shape"
    # "Custom" by typing, its submenu with the arrow key, the first seed shape by typing and Return.
    xdotool type --delay 40 "Cust"
    settle
    xdotool key Right
    settle
    xdotool type --delay 40 "Dart"
    settle
    xdotool key Return
    settle
    shown=$(end_head_marks chosen)
    [ "${shown:-0}" -gt 1 ] || fail "the chosen shape does not show at the line's end ($shown)"

    # The Custom tab's name pop-up: Save, and the sheet takes the name.
    xdotool key --clearmodifiers ctrl+a
    settle
    choose_in_name_popup "Sa"
    xdotool type --delay 40 "Mine"
    xdotool key Return
    settle
    wait_until 20 grep -q "<string>Mine</string>" "$named" || fail "Save in the name pop-up keeps no \"Mine\""
    save_and_stop "the first launch"
fi

# Started again: the saved name is offered, and chosen it gives the line its shape.
source="$work/again.vlojson"
cp "$drawing" "$source"
if open_arrows_on_line "$source"; then
    choose_in_name_popup "Mine"
    again=$(end_head_marks again)
    [ "${again:-0}" -gt 1 ] || fail "\"Mine\" from the name pop-up shows nothing at the line's end ($again)"
    save_and_stop "the new launch"
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
echo "named arrows: marks at the end: ${bare:-none} plain, ${shown:-none} chosen, ${again:-none} after the new launch"
[ "$failures" -eq 0 ] && echo "named arrows: all shown" || echo "named arrows: $failures failed (in $work)"
exit "$failures"
