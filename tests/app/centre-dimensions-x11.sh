#!/bin/sh
# Diameter and centre dimensions drawn on a circle through the real program on the X11 platform,
# as a user works: a drawing of one circle 100 points across round (200, 200) (the layer measuring
# in points) is opened, the Technical palette's Diameter Dimension cell chosen and a leader dragged
# from a press on the circle's outline out to a hinge beyond it, then the Center Dimension cell
# and another leader from the centre. The screen shows the centre's cross and the diameter line across the circle. Saved
# and read back through the converter: both name the circle, the diameter reads
# 100 and the centre 200, 200. The circle's right knob dragged 50 points out (it grows round its
# centre to 200 across) and the circle moved 30 right and 20 down by its outline, then saved: the
# converter reads 200 and 230, 220, and its SVG holds the pointer, the centre mark, the diameter
# line and those texts. Run under xvfb-run and a window manager with the program, the
# drawing and the screen probe.
set -u
program="$1"
circle_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The converter's reading of the saved drawing's report dimensions, one line each:
# "class target numbers-of-the-text".
read_dimensions() {
    if ! json=$(converted_json "$drawing"); then
        fail "$1: the converter read nothing"
        return
    fi
    python3 - "$json" >"$work/dimensions" <<'PY'
import json, re, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") in ("CLVCenterDimension", "CLVDiameterDimension"):
            target = graphic.get("TargetInfo", {}).get("GraphicIdStart", "-")
            text = graphic.get("ClBezAnnotate", {}).get("Text", {}).get("String", "")
            numbers = re.findall(r"-?\d+(?:\.\d+)?", text)
            print(graphic["Class"], target, " ".join(numbers) or "-")
PY
    echo "$1: $(tr '\n' ';' <"$work/dimensions")"
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= 0.01 else 1)" 2>/dev/null
}

# The saved dimension of CLASS names the circle and its text holds the VALUES.
check_dimension() {
    step="$1" class="$2"
    shift 2
    line=$(grep "^$class " "$work/dimensions")
    [ "$(grep -c "^$class " "$work/dimensions")" -eq 1 ] || { fail "$step: not one $class"; return; }
    set -- $line "$@"
    [ "$2" = "00000031" ] || fail "$step: the $class's start names $2, not the circle"
    count=$#
    case "$class" in
    CLVDiameterDimension)
        [ "$count" -eq 4 ] || { fail "$step: the diameter reads '$line'"; return; }
        near "$3" "$4" || fail "$step: the diameter reads $3, not $4" ;;
    *)
        [ "$count" -eq 6 ] || { fail "$step: the centre reads '$line'"; return; }
        near "$3" "$5" || fail "$step: the centre's x reads $3, not $5"
        near "$4" "$6" || fail "$step: the centre's y reads $4, not $6" ;;
    esac
}

save_now() {
    xdotool windowactivate --sync "$window" 2>/dev/null
    before=$(md5sum <"$drawing")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum_of "$drawing"
    [ "$(md5sum <"$drawing")" = "$before" ] && fail "$1: Ctrl+S saved nothing"
}

# A cell of the Technical palette: four columns of 42-point cells 8 apart inside a 12-point border.
technical_cell() {
    set -- $(window_geometry "$technical") "$1" "$2"
    xdotool mousemove $(($1 + (12 + $6 * 50 + 21) * $3 / 216)) $(($2 + (12 + $5 * 50 + 21) * $4 / 516)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null
    settle
}

drawing="$work/circle.vlojson"
cp "$circle_drawing" "$drawing"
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
        # The Technical palette from the toolbar's Tech item.
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            # Row 4: Report, Center, Diameter and Angle Dimension.
            # The diameter pressed on the circle's outline up right, away from its centre: it
            # marks the centre all the same.
            technical_cell 4 2
            drag $((ox + 235)) $((oy + 165)) $((ox + 320)) $((oy + 110))
            technical_cell 4 1
            drag $((ox + 200)) $((oy + 200)) $((ox + 90)) $((oy + 330))
            # Nothing selected, then the screen: the upper dash of the centre's cross, and the
            # diameter line on the circle's far side from the diameter's hinge.
            xdotool mousemove $((ox + 60)) $((oy + 500)) click 1
            settle
            xwd -root -silent >"$work/dimensions.xwd"
            marked() {
                python3 - "$work/dimensions.xwd" $(($1 + ox)) $(($2 + oy)) $(($3 + ox)) $(($4 + oy)) "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[6])
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 3 * 230))
PY
            }
            [ "$(marked 199 190 202 195)" -gt 2 ] || fail "no centre mark above the circle's centre"
            [ "$(marked 161 224 168 231)" -gt 2 ] || fail "no diameter line across the circle's far side"
            [ "$(marked 170 175 177 182)" -eq 0 ] || fail "marks inside the circle away from the lines"
            # Saved and read.
            save_now "drew the dimensions"
            read_dimensions "drew the dimensions"
            check_dimension "drew the dimensions" CLVDiameterDimension 100
            check_dimension "drew the dimensions" CLVCenterDimension 200 200

            # The circle selected by its left edge and its right knob dragged 50 out.
            xdotool mousemove $((ox + 151)) $((oy + 200)) click 1
            settle
            drag $((ox + 250)) $((oy + 200)) $((ox + 300)) $((oy + 200))
            settle
            # Then moved by its outline up left, 30 right and 20 down.
            drag $((ox + 130)) $((oy + 130)) $((ox + 160)) $((oy + 150))
            settle
            save_now "changed the circle"
            read_dimensions "changed the circle"
            check_dimension "changed the circle" CLVDiameterDimension 200
            check_dimension "changed the circle" CLVCenterDimension 230 220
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

# The converter's SVG of the changed drawing: the centre dimension's pointer, the circle's centre
# mark and the diameter line, the texts at the circle's new centre and diameter.
"$program" -C -t svg -o "$work/svg" "$drawing" >"$work/svg.log" 2>&1 || fail "no SVG: $(cat "$work/svg.log")"
svg=$(find "$work/svg" -name '*.svg' | head -n 1)
if [ -z "$svg" ]; then
    fail "the converter wrote no SVG file"
else
    for part in _CenterDimGroup_Pointer 00000031_CenterMark _DiameterDimGroup_DiameterLine; do
        grep -q "id=\"[0-9A-F]*$part\"" "$svg" || fail "the SVG has no $part"
    done
    grep -q "230.000" "$svg" && grep -q "220.000" "$svg" || fail "the SVG's centre text is not 230, 220"
    grep -q "200.000" "$svg" || fail "the SVG's diameter text is not 200"
fi

script_end "diameter and centre dimensions drawn on a circle read 100 and 200, 200, then 200 and 230, 220 once it grew and moved"
