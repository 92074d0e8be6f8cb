#!/bin/sh
# An angle dimension drawn through the real program on the X11 platform, as a user works: a
# drawing of two lines (the layer measuring in points) is opened, the Technical palette's Angle
# Dimension cell chosen and a dimension dragged from the first line's start to the second line's
# end, 100 points right of and 100 above it: the reference runs along the first line, so the
# angle is 45 degrees. The screen shows its arc; the saved file holds one angle dimension whose
# ends name both lines and whose text reads 45. Its clockwise spinner dragged across the tip
# line: the arc goes round the other side and reads 315. The second line dragged 50 points
# right: the tip follows and the text reads the new angle. The converter writes its arc, its centre-to-tip line
# and the angle into SVG. Run under xvfb-run and a window manager with the program, the drawing
# and the screen probe.
set -u
program="$1"
lines_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's angle dimensions, one line each: "tag start-tag end-tag text".
saved_angles() {
    python3 - "$1" <<'PY'
import json, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") == "CLVAngleDimension":
            target = graphic.get("TargetInfo", {})
            text = graphic.get("ClBezAnnotate", {}).get("Text", {}).get("String", "")
            print(graphic.get("GraphicID"), target.get("GraphicIdStart", "-"), target.get("GraphicIdEnd", "-"),
                  text.replace(" ", "_") or "-")
PY
}

# The number at the start of a measured text ("45.000°" reads 45).
leading_number() {
    python3 -c "import re, sys; m = re.match(r'[-+]?[0-9]*\.?[0-9]+', sys.argv[1].replace('_', '')); print(m.group(0) if m else 'none')" "$1"
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 0.01 else 1)" 2>/dev/null
}

save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
    saved_angles "$drawing" >"$work/angles"
    echo "$1: $(tr '\n' ';' <"$work/angles")"
}

# The one saved angle dimension names both lines and reads VALUE degrees.
check_angle() {
    step="$1" value="$2"
    [ "$(wc -l <"$work/angles")" -eq 1 ] || { fail "$step: not one angle dimension"; return; }
    set -- $(cat "$work/angles")
    [ "$2" = "00000031" ] || fail "$step: the centre names $2, not the first line"
    [ "$3" = "00000032" ] || fail "$step: the tip names $3, not the second line"
    near "$(leading_number "$4")" "$value" || fail "$step: the text reads $4, not $value"
}

# Pixels not white in a rectangle of page points of the grab.
marked() {
    python3 - "$1" $(($2 + ox)) $(($3 + oy)) $(($4 + ox)) $(($5 + oy)) "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[6])
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 3 * 230))
PY
}

drawing="$work/lines.vlojson"
cp "$lines_drawing" "$drawing"
chmod u+w "$drawing"
"$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
pid=$!
if window=$(front_drawing_window "$(basename "$drawing")"); then
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    if origin=$("$probe" "$work/grab.xwd" page-origin $(($1 + 60)) $(($2 + 150))); then
        set -- $origin
        ox=$1 oy=$2
        # Nothing on the page where the arc will run, just above the first line.
        [ "$(marked "$work/grab.xwd" 200 284 212 296)" -eq 0 ] || fail "marks above the first line before drawing"
        # The Technical palette from the toolbar's Tech item; its Angle Dimension cell is row 4,
        # column 3 of four columns of 42-point cells 8 apart inside a 12-point border.
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 3 * 50 + 21) * $3 / 216)) $(($2 + (12 + 4 * 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            # From the first line's start to the second line's end.
            drag $((ox + 100)) $((oy + 300)) $((ox + 200)) $((oy + 200))
            settle
            # Nothing selected, then the screen: the arc of radius 106 starts at the first line
            # and turns up towards the tip.
            xdotool mousemove $((ox + 60)) $((oy + 500)) click 1
            settle
            xwd -root -silent >"$work/angle.xwd"
            [ "$(marked "$work/angle.xwd" 200 284 212 296)" -gt 3 ] || fail "no arc above the first line"
            [ "$(marked "$work/angle.xwd" 145 245 155 255)" -gt 3 ] || fail "no line from the centre to the tip"
            # The arc takes the 45 degrees between the lines, not the 315 round the other side
            # (which would pass below the first line, 106 points from the centre).
            [ "$(marked "$work/angle.xwd" 160 360 190 390)" -eq 0 ] || fail "an arc below the first line"
            save_now "drew the angle"
            check_angle "drew the angle" 45

            # Selected by its centre-to-tip line, its clockwise spinner (six half handles right of
            # the arc-radius knob, where the arc meets the tip line 106 points out) dragged across
            # the tip line: the arc turns the other way round and the text reads 315.
            xdotool mousemove $((ox + 150)) $((oy + 250)) click 1
            settle
            drag $((ox + 199)) $((oy + 225)) $((ox + 181)) $((oy + 202))
            settle
            save_now "turned the spinner"
            check_angle "turned the spinner" 315
            xdotool mousemove $((ox + 60)) $((oy + 500)) click 1
            settle

            # The second line dragged 50 points right by its middle: the tip follows it to
            # (250, 200), the angle between the lines is atan(100 / 150) and the arc still goes
            # round the other side: 360 - 33.69.
            drag $((ox + 230)) $((oy + 150)) $((ox + 280)) $((oy + 150))
            settle
            save_now "moved the second line"
            check_angle "moved the second line" 326.31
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

"$program" -C -t svg -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
svg=$(find "$work/svg" -name '*.svg' | head -n 1)
if [ -z "$svg" ]; then
    fail "the converter wrote no SVG file"
else
    grep -q 'id="[0-9A-F]*_AngleIndicator"' "$svg" || fail "the SVG has no centre-to-tip line: $(cat "$svg")"
    grep -q 'id="[0-9A-F]*_path"' "$svg" || fail "the SVG has no arc"
    written=$(python3 -c "
import re, sys
text = open(sys.argv[1]).read()
spans = re.findall(r'<tspan[^>]*>([^<]*)</tspan>', text)
print(spans[0] if spans else 'none')" "$svg")
    near "$(leading_number "$written")" 326.31 || fail "the SVG's text reads $written, not 326.31"
fi

script_end "an angle dimension drawn between two lines, measuring 45 degrees, 315 with its spinner turned, following the moved line to 326.31, and exported"
