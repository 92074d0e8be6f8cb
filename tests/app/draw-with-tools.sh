#!/bin/sh
# Draws with the Tools palette through the real program on the X11 platform, as a user would: on a
# copy of an empty drawing in fresh settings folders, the Tools palette shows unasked; a click on
# one of its cells, a drag on the page, a second drag (which, with the arrow chosen again, makes
# nothing), a click on the toolbar's empty end and Ctrl+S; a rectangle is drawn again with the
# stored setting to draw shapes from the centre out. The saved file must hold exactly one
# graphic of the cell's class with the dragged size, the screen must show it, and a second launch
# on the file must show it again. Run under xvfb-run with the program, the empty drawing and the
# screen probe (tests/app/screen-probe) as arguments.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"

# The graphics of a class in a saved JSON drawing, one "x y width height" line each.
graphics_of_class() {
    python3 - "$1" "$2" <<'PY'
import json, re, sys
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == sys.argv[2]:
            numbers = [float(n) for n in re.findall(r"-?[0-9.]+", node.get("Bounds", ""))]
            print(*numbers[:4])
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
PY
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 1.0 else 1)"
}

# One cell of the palette: its name, row, column and graphic class, the outline the screen shows
# (rect or oval), text to type (or ""), and how shapes are drawn: "box" from corner to corner, or
# "centre" from the centre out, as the stored "CircleAndSquareCreate" setting says.
draw_with_cell() {
    name="$1" row="$2" column="$3" class="$4" shape="$5" text="$6" create="${7:-box}"
    home="$work/$name"
    mkdir -p "$home"
    export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
    chmod 700 "$home"
    if [ "$create" = centre ]; then
        mkdir -p "$XDG_CONFIG_HOME/velloran"
        cat >"$XDG_CONFIG_HOME/velloran/Velloran.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>ApplicationStates.Calvorn</key>
	<dict>
		<key>CircleAndSquareCreate</key>
		<string>Center Out Create</string>
	</dict>
</dict>
</plist>
PLIST
    fi
    drawing="$home/drawing.vlojson"
    cp "$empty_drawing" "$drawing"
    "$program" -platform xcb "$drawing" >"$home/out" 2>"$home/err" &
    pid=$!
    window=$(window_named "drawing.vlojson") || { fail "$name: no drawing window"; kill "$pid"; return; }
    palette=$(window_named "Tools") || { fail "$name: the Tools palette did not show unasked"; kill "$pid"; return; }
    settle
    set -- $(window_geometry "$palette")
    px=$1 py=$2 pw=$3 ph=$4
    # The palette shows over the new window's left edge; the user moves the window beside it.
    xdotool windowmove "$window" $((px + pw + 60)) 0
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2 ww=$3 wh=$4
    # The palette's cells: 42-point cells 8 apart inside a 12-point border, shrunk alike when the
    # palette is scaled to fit its screen.
    cell_x=$((px + (12 + column * 50 + 21) * pw / 116))
    cell_y=$((py + (12 + row * 50 + 21) * ph / 766))
    xdotool mousemove "$cell_x" "$cell_y" click 1
    settle
    # A drag on the page, below the window's toolbar, that makes the box x0 y0 x1 y1: from its
    # corner, or from its centre out to the same corner.
    x0=$((wx + 120)) y0=$((wy + 200)) x1=$((wx + 320)) y1=$((wy + 330))
    if [ "$create" = centre ]; then
        drag $(((x0 + x1) / 2)) $(((y0 + y1) / 2)) "$x1" "$y1"
    else
        drag "$x0" "$y0" "$x1" "$y1"
    fi
    if [ -n "$text" ]; then
        xdotool type --delay 80 "$text"
        settle
        xdotool mousemove $((wx + 420)) $((wy + 420)) click 1
        settle
    fi
    # With the arrow chosen again, a second drag on empty page only selects.
    drag $((wx + 150)) $((wy + 380)) $((wx + 250)) $((wy + 450))
    # The toolbar's empty stretch after its palette items, then save.
    xdotool mousemove $((wx + 468)) $((wy + 50)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key ctrl+s
    wait_until 20 grep -q "$class" "$drawing"
    xwd -root -silent >"$home/grab.xwd"
    kill -TERM "$pid"
    wait "$pid"

    found=$(graphics_of_class "$drawing" "$class")
    count=$(printf '%s\n' "$found" | grep -c .)
    [ "$count" -eq 1 ] || { fail "$name: the file holds $count $class graphics"; return; }
    set -- $found
    near "$3" $((x1 - x0)) && near "$4" $((y1 - y0)) ||
        fail "$name: bounds $found against a drag of $((x1 - x0)) x $((y1 - y0))"
    if origin=$("$probe" "$home/grab.xwd" page-origin $((x0 - 10)) $((y0 - 10))); then
        set -- $origin $found
        near "$3" "$((x0 - $1))" && near "$4" "$((y0 - $2))" ||
            fail "$name: bounds $found on a page at $origin against a drag from $x0 $y0"
    else
        fail "$name: no page at the drag"
    fi
    if [ -n "$text" ]; then
        grep -q "$text" "$drawing" || fail "$name: the file does not hold \"$text\""
    else
        "$probe" "$home/grab.xwd" "$shape" "$x0" "$y0" "$x1" "$y1" || fail "$name: the screen does not show it"
        # A second launch on the file shows the same graphic at the same place.
        "$program" -platform xcb "$drawing" >"$home/out2" 2>"$home/err2" &
        pid=$!
        window=$(window_named "drawing.vlojson") || fail "$name: no window at the second launch"
        xdotool windowmove "$window" "$wx" "$wy"
        settle
        xwd -root -silent >"$home/grab2.xwd"
        kill -TERM "$pid"
        wait "$pid"
        "$probe" "$home/grab2.xwd" "$shape" "$x0" "$y0" "$x1" "$y1" || fail "$name: the second launch does not show it"
    fi
}

keep_grabs() {
    if [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR"; then
        for grab in "$work"/*/grab*.xwd; do
            [ -f "$grab" ] && cp "$grab" "$VELLORAN_GRAB_DIR/$(basename "$(dirname "$grab")")-$(basename "$grab")"
        done
    fi
}
trap 'keep_grabs; rm -rf "$work"' EXIT

draw_with_cell rectangle 4 1 CLVRectangle rect ""
draw_with_cell oval 5 1 CLVOval oval ""
draw_with_cell centred-rectangle 4 1 CLVRectangle rect "" centre
draw_with_cell text 3 0 CLVTextArea rect "Hi"

[ "$failures" -eq 0 ] && echo "drawing with the Tools palette: all checks passed"
exit "$failures"
