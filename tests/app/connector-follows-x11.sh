#!/bin/sh
# A connector between two rectangles through the real program on the X11 platform, as a user
# works with it: a copy of a drawing of two rectangles joined by a connector is opened in fresh
# settings folders, the right rectangle is dragged down with the arrow and the drawing saved;
# the saved connector must still name both rectangles and end on the moved rectangle's side. A
# second launch on the saved file groups the rectangles (Ctrl+Alt+G), drags the group and saves:
# the connector, read back attached, must have followed both ends. Run under xvfb-run with the
# program, the drawing and the screen probe (tests/app/screen-probe) as arguments.
set -u
program="$1"
connected_drawing="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"
trap 'rm -rf "$work"' EXIT

# The saved drawing's connector and rectangles at any depth, one line each:
# "CLVConnector tag x0 y0 x1 y1 start-tag end-tag" (its path's first and last points),
# "CLVRectangle tag minX minY maxX maxY", "CLVGroup tag member-tags...".
saved_graphics() {
    python3 - "$1" <<'PY'
import json, re, sys
def numbers(text):
    return [float(n) for n in re.findall(r"-?[0-9.]+", text)]
def walk(graphic):
    kind = graphic.get("Class")
    if kind == "CLVRectangle":
        x, y, w, h = numbers(graphic["Bounds"])[:4]
        print(kind, graphic.get("GraphicID"), x, y, x + w, y + h)
    elif kind == "CLVConnector":
        path = numbers(graphic.get("SVGPath", ""))
        target = graphic.get("TargetInfo", {})
        print(kind, graphic.get("GraphicID"), *path[:2], *path[-2:],
              target.get("GraphicIdStart", "-"), target.get("GraphicIdEnd", "-"))
    elif kind == "CLVGroup":
        members = graphic.get("GroupGraphics", [])
        print(kind, graphic.get("GraphicID"), *[m.get("GraphicID") for m in members])
        for member in members:
            walk(member)
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        walk(graphic)
PY
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 1.0 else 1)"
}

# The saved connector: from the middle of the left rectangle's right side to the middle of the
# right rectangle's left side (their connection points 3 and 7 in halves: the drawing's stored
# indexes 1 and 3 name points its ends do not lie on, and the link step puts them right where
# the ends lie), its ends naming the rectangles (or, grouped, the group that holds them).
check_saved() {
    step="$1" names="$2"
    saved_graphics "$drawing" >"$work/graphics"
    echo "$step: $(tr '\n' ';' <"$work/graphics")"
    [ "$(grep -c '^CLVRectangle' "$work/graphics")" -eq 2 ] || { fail "$step: not two rectangles"; return; }
    [ "$(grep -c '^CLVConnector' "$work/graphics")" -eq 1 ] || { fail "$step: not one connector"; return; }
    set -- $(grep '^CLVRectangle' "$work/graphics" | sort -n -k3 | head -n 1)
    left_tag=$2 left_x=$5 left_y=$(python3 -c "print(($4 + $6) / 2)")
    set -- $(grep '^CLVRectangle' "$work/graphics" | sort -n -k3 | tail -n 1)
    right_tag=$2 right_x=$3 right_y=$(python3 -c "print(($4 + $6) / 2)")
    group_tag=$(awk '/^CLVGroup/ {print $2}' "$work/graphics")
    set -- $(grep '^CLVConnector' "$work/graphics")
    if [ "$names" = rectangles ]; then
        [ "$7" = "$left_tag" ] && [ "$8" = "$right_tag" ] ||
            fail "$step: the connector's ends name $7 and $8, not the rectangles $left_tag and $right_tag"
    else
        for end in "$7" "$8"; do
            case " $left_tag $right_tag $group_tag " in
            *" $end "*) ;;
            *) fail "$step: the connector's end names $end, neither the group nor its rectangles" ;;
            esac
        done
    fi
    near "$3" "$left_x" && near "$4" "$left_y" ||
        fail "$step: the connector starts at $3 $4, not at the middle of the left rectangle's right side at $left_x $left_y"
    near "$5" "$right_x" && near "$6" "$right_y" ||
        fail "$step: the connector ends at $5 $6, not at the middle of the right rectangle's left side at $right_x $right_y"
}

# Launches the program on the drawing and finds the page: sets pid, window, ox and oy.
launch() {
    "$program" -platform xcb "$drawing" >>"$work/out" 2>>"$work/err" &
    pid=$!
    window=$(front_drawing_window "connected.vlojson") || { fail "$1: no drawing window"; kill "$pid"; return 1; }
    settle
    set -- $(window_geometry "$window")
    xwd -root -silent >"$work/grab.xwd"
    origin=$("$probe" "$work/grab.xwd" page-origin $(($1 + 60)) $(($2 + 150))) || { fail "no page in the window"; kill "$pid"; return 1; }
    set -- $origin
    ox=$1 oy=$2
}

save_and_quit() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
    kill -TERM "$pid"
    wait "$pid"
}

fresh_home "$work/home"
drawing="$work/connected.vlojson"
cp "$connected_drawing" "$drawing"
chmod u+w "$drawing"

# The rectangles: {{100, 100}, {100, 60}} and {{300, 100}, {100, 60}}; the connector's ends are
# stored on the first's point 1 and the second's point 3 but lie on the first's point 3 and the
# second's point 7, which they take when the drawing opens. The right one is dragged 90 down by
# its top edge, away from the connector's end.
if launch "first launch"; then
    drag $((ox + 330)) $((oy + 100)) $((ox + 330)) $((oy + 190))
    save_and_quit "the moved rectangle"
    check_saved "moved the right rectangle" rectangles
fi

# Read back: both rectangles grouped by their top edges, the group dragged 40 right and 30 up by
# the left one's left edge.
if launch "second launch"; then
    xdotool mousemove $((ox + 120)) $((oy + 100)) click 1
    settle
    xdotool keydown shift mousemove $((ox + 330)) $((oy + 190)) click 1 keyup shift
    settle
    xdotool key --clearmodifiers ctrl+alt+g
    settle
    drag $((ox + 100)) $((oy + 140)) $((ox + 140)) $((oy + 110))
    save_and_quit "the moved group"
    grep -q '"CLVGroup"' "$drawing" || fail "Ctrl+Alt+G made no group"
    check_saved "reopened, grouped and moved the group" group
fi

[ "$failures" -eq 0 ] && echo "connectors: all checks passed"
exit "$failures"
