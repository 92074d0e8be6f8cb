#!/bin/sh
# An orthogonal connector drawn between two boxes through the real program on the X11 platform,
# as a user works: a drawing of two rectangles is opened, the Technical palette's Orthogonal
# Connector cell chosen and one drag made from the middle of the left rectangle's right edge to
# the middle of the right one's left edge. The release ends the drawing (the next drag moves the
# right rectangle 100 points down rather than adding a segment); saved, the connector names both
# rectangles, ends on the moved rectangle's connection point and runs in upright segments.
# Edit > Undo puts the rectangle back and the end with it; the converter's reading of the saved
# file (a reopening) keeps both ends. Run under xvfb-run and a window manager with the program,
# the drawing of two rectangles and the screen probe.
set -u
program="$1"
targets_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The drawing's rectangles and orthogonal connectors, one line each:
# "CLVRectangle tag minX minY maxX maxY", "CLVOrthConnector tag start-tag end-tag upright x0 y0 x1 y1"
# (upright: 1 when every segment is horizontal or vertical).
saved_graphics() {
    python3 - "$1" <<'PY'
import json, re, sys
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", text)]
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        kind = graphic.get("Class")
        if kind == "CLVRectangle":
            x, y, w, h = numbers(graphic["Bounds"])[:4]
            print(kind, graphic.get("GraphicID"), x, y, x + w, y + h)
        elif kind == "CLVOrthConnector":
            path = numbers(graphic.get("SVGPath", ""))
            points = list(zip(path[0::2], path[1::2]))
            upright = all(abs(a[0] - b[0]) < 0.01 or abs(a[1] - b[1]) < 0.01 for a, b in zip(points, points[1:]))
            target = graphic.get("TargetInfo", {})
            print(kind, graphic.get("GraphicID"), target.get("GraphicIdStart", "-"), target.get("GraphicIdEnd", "-"),
                  int(upright), *points[0], *points[-1])
PY
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 1.0 else 1)"
}

drawing_changed() { [ "$(md5sum <"$drawing")" != "$before" ]; }

save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 10 drawing_changed || fail "$1: Ctrl+S saved nothing"
    saved_graphics "$drawing" >"$work/graphics"
    echo "$1: $(tr '\n' ';' <"$work/graphics")"
}

# One orthogonal connector in FILE's reading, from the left rectangle's right-edge middle
# (200, 130) to X Y, naming both rectangles, every segment upright.
check_connector() {
    step="$1" end_x="$2" end_y="$3"
    [ "$(grep -c '^CLVOrthConnector' "$work/graphics")" -eq 1 ] || { fail "$step: not one orthogonal connector"; return; }
    set -- $(grep '^CLVOrthConnector' "$work/graphics")
    [ "$3" = "00000011" ] && [ "$4" = "00000012" ] || fail "$step: the ends name $3 and $4, not both rectangles"
    [ "$5" = 1 ] || fail "$step: a segment runs aslant"
    near "$6" 200 && near "$7" 130 || fail "$step: the connector starts at $6 $7, not at 200 130"
    near "$8" "$end_x" && near "$9" "$end_y" || fail "$step: the connector ends at $8 $9, not at $end_x $end_y"
}

drawing="$work/targets.vlojson"
cp "$targets_drawing" "$drawing"
chmod u+w "$drawing"
"$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "$(basename "$drawing")"); then
    screen_settled
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    if origin=$("$probe" "$work/grab.xwd" page-origin $(($1 + 60)) $(($2 + 150))); then
        set -- $origin
        ox=$1 oy=$2
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            screen_settled
            # The Orthogonal Connector cell: row 0, column 3.
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 3 * 50 + 21) * $3 / 216)) $(($2 + (12 + 21) * $4 / 516)) click 1
            screen_settled
            xdotool windowactivate --sync "$window" 2>/dev/null
            drag $((ox + 200)) $((oy + 130)) $((ox + 300)) $((oy + 130))
            screen_settled
            # Nothing selected, then the right rectangle dragged 100 down by its top edge.
            xdotool mousemove $((ox + 60)) $((oy + 400)) click 1
            screen_settled
            drag $((ox + 350)) $((oy + 100)) $((ox + 350)) $((oy + 200))
            screen_settled
            save_now "moved the right rectangle"
            check_connector "moved the right rectangle" 300 230
            grep -q '^CLVRectangle 00000012 300.0 200.0' "$work/graphics" || fail "the right rectangle did not move 100 down"
            xdotool key --clearmodifiers ctrl+z
            screen_settled
            save_now "undid the move"
            check_connector "undid the move" 300 130
            # Read back as a reopening reads it, after the move made again.
            xdotool key --clearmodifiers ctrl+shift+z
            screen_settled
            save_now "redid the move"
            check_connector "redid the move" 300 230
            if json=$(converted_json "$drawing"); then
                saved_graphics "$json" >"$work/graphics"
                echo "read back: $(tr '\n' ';' <"$work/graphics")"
                check_connector "read back" 300 230
            else
                fail "the converter read nothing"
            fi
        else
            fail "the toolbar's Tech item opened no Technical palette"
        fi
    else
        fail "no page in the window"
    fi
    kill -TERM "$pid"
    wait "$pid"
else
    fail "no drawing window"
    kill "$pid"
fi

script_end "an orthogonal connector drawn between two rectangles follows the moved one, its undo and its read-back"
