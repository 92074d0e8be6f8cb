#!/bin/sh
# Connectors drawn and kept through the real program on the X11 platform, as a user works: a
# drawing of two rectangles is opened, the Technical palette's Connector cell chosen (the
# palette opened from the toolbar), a connector dragged from the middle of the left rectangle's
# right edge to the right rectangle, the right rectangle dragged 100 points down and the drawing
# saved: the saved connector names both rectangles and ends on the moved rectangle's connection
# point. Edit > Delete of that rectangle and a save leave the connector with a detached end where
# it was; Edit > Undo and a save attach it again. A drawing of an orthogonal connector with a
# Radius join of 40 shows its rounded corner on screen (the sharp corner is empty), and the
# converter writes that corner as a curve in SVG; Tools > Convert > Orthogonal Radius Path makes
# it a radius path of that radius, and Edit > Undo a connector again. Run under xvfb-run and a window manager with
# the program, the drawing of two rectangles, the orthogonal connector's drawing and the screen
# probe.
set -u
program="$1"
targets_drawing="$2"
radius_drawing="$3"
probe="$4"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's rectangles and connectors, one line each:
# "CLVRectangle tag minX minY maxX maxY", "CLVConnector tag x0 y0 x1 y1 start-tag end-tag".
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
        elif kind == "CLVConnector":
            path = numbers(graphic.get("SVGPath", ""))
            target = graphic.get("TargetInfo", {})
            print(kind, graphic.get("GraphicID"), *path[:2], *path[-2:],
                  target.get("GraphicIdStart", "-"), target.get("GraphicIdEnd", "-"))
PY
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 1.0 else 1)"
}

# Saves with Ctrl+S and waits until the file changed.
save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
    saved_graphics "$drawing" >"$work/graphics"
    echo "$1: $(tr '\n' ';' <"$work/graphics")"
}

# The saved connector: one, starting on the left rectangle's right-edge middle (its point 3 in
# halves), ending at X Y, its end naming END ("-" for detached).
check_connector() {
    step="$1" end_x="$2" end_y="$3" end_tag="$4"
    [ "$(grep -c '^CLVConnector' "$work/graphics")" -eq 1 ] || { fail "$step: not one connector"; return; }
    set -- $(grep '^CLVConnector' "$work/graphics")
    [ "$7" = "00000011" ] || fail "$step: the start names $7, not the left rectangle"
    [ "$8" = "$end_tag" ] || fail "$step: the end names $8, not $end_tag"
    near "$3" 200 && near "$4" 130 || fail "$step: the connector starts at $3 $4, not at 200 130"
    near "$5" "$end_x" && near "$6" "$end_y" || fail "$step: the connector ends at $5 $6, not at $end_x $end_y"
}

# Launches the program on the drawing: sets pid, window, wx, wy and the page origin ox, oy.
launch() {
    "$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$drawing")") || { fail "$1: no drawing window"; kill "$pid"; return 1; }
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    origin=$("$probe" "$work/grab.xwd" page-origin $(($1 + 60)) $(($2 + 150))) || { fail "$1: no page in the window"; kill "$pid"; return 1; }
    set -- $origin
    ox=$1 oy=$2
}

# The saved drawing's graphics, one line each: "Class radii" (radii "-" without "PathRadii").
saved_classes() {
    python3 - "$1" <<'PY'
import json, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        radii = graphic.get("PathRadii")
        print(graphic.get("Class"), ",".join("%g" % float(r) for r in radii) if radii is not None else "-")
PY
}

quit_program() {
    kill -TERM "$pid"
    wait "$pid"
}

drawing="$work/targets.vlojson"
cp "$targets_drawing" "$drawing"
chmod u+w "$drawing"
if launch "two rectangles"; then
    # The Technical palette from the toolbar's Tech item; its Connector cell is row 0, column 2
    # of four columns of 42-point cells 8 apart inside a 12-point border.
    xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
    if technical=$(window_named "Technical"); then
        xdotool windowmove "$technical" 1000 300
        settle
        set -- $(window_geometry "$technical")
        xdotool mousemove $(($1 + (12 + 2 * 50 + 21) * $3 / 216)) $(($2 + (12 + 21) * $4 / 516)) click 1
        settle
        xdotool windowactivate --sync "$window" 2>/dev/null
        settle
        # From the left rectangle's right-edge middle to the right rectangle's left-edge middle.
        drag $((ox + 200)) $((oy + 130)) $((ox + 300)) $((oy + 130))
        settle
        # The right rectangle, dragged 100 down by its top edge, away from the connector's end.
        xdotool mousemove $((ox + 60)) $((oy + 400)) click 1
        settle
        drag $((ox + 350)) $((oy + 100)) $((ox + 350)) $((oy + 200))
        settle
        save_now "moved the right rectangle"
        # The right rectangle's left-edge middle, 100 lower: (300, 230).
        check_connector "moved the right rectangle" 300 230 00000012
        grep -q '^CLVRectangle 00000012 300.0 200.0' "$work/graphics" || fail "the right rectangle did not move 100 down"

        # Edit > Delete of the right rectangle: the end stays where it was, detached.
        xdotool mousemove $((ox + 60)) $((oy + 400)) click 1
        settle
        xdotool mousemove $((ox + 350)) $((oy + 200)) click 1
        settle
        xdotool key --clearmodifiers Delete
        settle
        save_now "deleted the right rectangle"
        check_connector "deleted the right rectangle" 300 230 -
        # Edit > Undo: the rectangle is back and the end attached to it again.
        xdotool key --clearmodifiers ctrl+z
        settle
        save_now "undid the delete"
        check_connector "undid the delete" 300 230 00000012
    else
        fail "the toolbar's Tech item opened no Technical palette"
    fi
    quit_program
fi

# The orthogonal connector with a Radius join of 40: its corner at (300, 100) is rounded, the
# curve passing about (287.5, 112.5), and the sharp corner itself is left empty.
drawing="$work/radius.vlojson"
cp "$radius_drawing" "$drawing"
chmod u+w "$drawing"
if launch "the orthogonal connector"; then
    xdotool mousemove $((ox + 60)) $((oy + 500)) click 1
    settle
    xwd -root -silent >"$work/radius.xwd"
    dark_at() { "$probe" "$work/radius.xwd" ink $(($1 - 2)) $(($2 - 2)) $(($1 + 2)) $(($2 + 2)); }
    [ "$(dark_at $((ox + 287)) $((oy + 112)))" -gt 0 ] || fail "no rounded corner drawn near 287 112"
    [ "$(dark_at $((ox + 200)) $((oy + 100)))" -gt 0 ] || fail "no line drawn at 200 100"
    [ "$(dark_at $((ox + 300)) $((oy + 100)))" -eq 0 ] || fail "the sharp corner at 300 100 is drawn"

    # Tools > Convert > Orthogonal Radius Path on the connector selected by its first segment:
    # a radius path of the same corner, its radius the connector's 40; Edit > Undo brings the
    # connector back.
    click_at $((ox + 200)) $((oy + 100))
    if choose_convert_item 21; then
        before=$(md5sum <"$drawing")
        xdotool key --clearmodifiers ctrl+s
        wait_until 20 differs_from "$before" md5sum_of "$drawing"
        classes=$(saved_classes "$drawing" | tr '\n' ';')
        [ "$classes" = "CLVOrthRadiusPath 40;" ] || fail "converted to the radius path, the drawing holds: $classes"
        xdotool key --clearmodifiers ctrl+z
        settle
        before=$(md5sum <"$drawing")
        xdotool key --clearmodifiers ctrl+s
        wait_until 20 differs_from "$before" md5sum_of "$drawing"
        classes=$(saved_classes "$drawing" | tr '\n' ';')
        [ "$classes" = "CLVOrthConnector -;" ] || fail "after Undo the drawing holds: $classes"
    fi
    quit_program
fi
"$program" -C -t svg -o "$work/svg" "$radius_drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
svg=$(find "$work/svg" -name '*.svg' | head -n 1)
if [ -z "$svg" ]; then
    fail "the converter wrote no SVG file"
else
    python3 - "$svg" <<'PY' || fail "the SVG does not write the corner as a curve: $(cat "$svg")"
import re, sys
text = open(sys.argv[1]).read()
paths = re.findall(r'\sd="([^"]*)"', text)
sys.exit(0 if any("C" in d or "c" in d for d in paths) else 1)
PY
fi

script_end "connectors drawn, followed, detached and put back; the rounded corner drawn and exported"
