#!/bin/sh
# A free dimension drawn through the real program on the X11 platform, as a user works: a drawing
# of two 50-point squares whose facing edges stand 100 points apart (the layer measuring in
# points) is opened, the Technical palette's Full Dimension cell chosen, a dimension dragged from
# the middle of the first square's right edge to the middle of the second's left edge and the
# drawing saved: the file holds one free dimension whose ends name both squares and whose text
# reads 100; the screen shows its witness lines and its text. Format > Scale... sets the layer to
# 1:2: the text reads 200. The second square dragged 50 points right and saved: the text reads
# 300. The converter writes the dimension's witness lines
# and line into SVG. Run under xvfb-run and a window manager with the program, the drawing and
# the screen probe.
set -u
program="$1"
squares_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The saved drawing's free dimensions, one line each: "tag start-tag end-tag text".
saved_dimensions() {
    python3 - "$1" <<'PY'
import json, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") == "CLVFullDimension":
            target = graphic.get("TargetInfo", {})
            text = graphic.get("ClBezAnnotate", {}).get("Text", {}).get("String", "")
            print(graphic.get("GraphicID"), target.get("GraphicIdStart", "-"), target.get("GraphicIdEnd", "-"),
                  text.replace(" ", "_") or "-")
PY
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
    saved_dimensions "$drawing" >"$work/dimensions"
    echo "$1: $(tr '\n' ';' <"$work/dimensions")"
}

# The one saved dimension names both squares and reads VALUE.
check_dimension() {
    step="$1" value="$2"
    [ "$(wc -l <"$work/dimensions")" -eq 1 ] || { fail "$step: not one free dimension"; return; }
    set -- $(cat "$work/dimensions")
    [ "$2" = "00000021" ] || fail "$step: the start names $2, not the first square"
    [ "$3" = "00000022" ] || fail "$step: the end names $3, not the second square"
    near "$4" "$value" || fail "$step: the text reads $4, not $value"
}

drawing="$work/squares.vlojson"
cp "$squares_drawing" "$drawing"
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
        # The Technical palette from the toolbar's Tech item; its Full Dimension cell is row 1,
        # column 2 of four columns of 42-point cells 8 apart inside a 12-point border.
        xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
        if technical=$(window_named "Technical"); then
            xdotool windowmove "$technical" 1000 300
            settle
            set -- $(window_geometry "$technical")
            xdotool mousemove $(($1 + (12 + 2 * 50 + 21) * $3 / 216)) $(($2 + (12 + 50 + 21) * $4 / 516)) click 1
            settle
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            # From the first square's right-edge middle to the second's left-edge middle.
            drag $((ox + 150)) $((oy + 225)) $((ox + 250)) $((oy + 225))
            settle
            # Nothing selected, then the screen: the witness lines stand 4 to 100 points above
            # the measured points, the text on the dimension line 92 above them.
            xdotool mousemove $((ox + 60)) $((oy + 500)) click 1
            settle
            xwd -root -silent >"$work/dimension.xwd"
            # Pixels not white in a rectangle of page points (the witness lines are thin and grey).
            marked() {
                python3 - "$work/dimension.xwd" $(($1 + ox)) $(($2 + oy)) $(($3 + ox)) $(($4 + oy)) "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[6])
import screenprobe
_w, _h, pixel = screenprobe.read_xwd(sys.argv[1])
x0, y0, x1, y1 = map(int, sys.argv[2:6])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 3 * 230))
PY
            }
            [ "$(marked 148 150 153 200)" -gt 20 ] || fail "no first witness line above the first square"
            [ "$(marked 248 150 253 200)" -gt 20 ] || fail "no second witness line above the second square"
            [ "$(marked 110 120 260 145)" -gt 40 ] || fail "no dimension line and text between the witness lines"
            [ "$(marked 170 160 240 190)" -eq 0 ] || fail "marks between the witness lines below the dimension line"
            save_now "drew the dimension"
            check_dimension "drew the dimension" 100

            # Format > Scale... (its row 15), the layer set to 1:2 in the palette's Ratio field
            # (its first white box) and the scale changed only: the dimension measures again,
            # 100 drawn points reading 200.
            xdotool windowactivate --sync "$window" 2>/dev/null
            xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
            settle
            # The palettes showing are no menu.
            tools=$(window_named Tools)
            format_menu=$(open_menu "$window" "$technical" "$tools")
            if [ -n "$format_menu" ]; then
                set -- $(window_geometry "$format_menu")
                # Nineteen items of one height with two thin separators, as choose_format_item
                # measures them.
                xdotool mousemove $(($1 + 40)) $(($2 + 15 * (($4 - 4) / 19) + 2 + ($4 - 4) / 38))
                settle
                xdotool click 1
                settle
            fi
            if scale_palette=$(window_named "Scale"); then
                settle
                set -- $(window_geometry "$scale_palette")
                # The palette's own grab: the first white box at least 12 pixels high down its
                # column three quarters across (the Scale pop-up above it is grey).
                xwd -id "$scale_palette" -silent >"$work/scale.xwd"
                ratio_y=$(python3 - "$work/scale.xwd" <<'PY'
import sys
import screenprobe
w, h, pixel = screenprobe.read_xwd(sys.argv[1])
x, start = w * 3 // 4, None
for y in range(h + 1):
    white = y < h and (p := pixel(x, y)) is not None and min(p) >= 250
    if white and start is None:
        start = y
    elif not white and start is not None:
        if y - start >= 12:
            print((start + y) // 2)
            sys.exit(0)
        start = None
print("none")
PY
)
                if [ "$ratio_y" = "none" ]; then
                    fail "no Ratio field in the Scale palette"
                else
                    xdotool mousemove $(($1 + $3 * 3 / 4)) $(($2 + ratio_y)) click 1
                    settle
                    xdotool key --clearmodifiers ctrl+a
                    xdotool type --delay 60 "1:2"
                    xdotool key Return
                    # The question: change the scale only (its first button, the default).
                    if question=$(open_window "$window" "$technical" "$tools" "$scale_palette") && [ -n "$question" ]; then
                        xdotool windowactivate --sync "$question" 2>/dev/null
                        xdotool key Return
                        settle
                    else
                        fail "no question whether the graphics follow the scale"
                    fi
                fi
            else
                fail "Format > Scale... opened no Scale palette"
            fi
            save_now "set the scale to 1:2"
            scale_of_drawing=$(python3 -c "
import json, sys
print(json.load(open(sys.argv[1]))['CLVLayersList'][0].get('FullLayerScale', {}).get('ScaleScale'))" "$drawing")
            near "$scale_of_drawing" 2 || fail "the layer's scale is $scale_of_drawing, not 2"
            check_dimension "set the scale to 1:2" 200

            # The second square dragged 50 points right by its top edge: the text follows, 150
            # drawn points reading 300.
            xdotool windowactivate --sync "$window" 2>/dev/null
            settle
            drag $((ox + 275)) $((oy + 200)) $((ox + 325)) $((oy + 200))
            settle
            save_now "moved the second square"
            check_dimension "moved the second square" 300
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
    for part in _dimension_a _dimension_b _dimension_path; do
        grep -q "id=\"[0-9A-F]*$part\"" "$svg" || fail "the SVG has no $part: $(cat "$svg")"
    done
fi

script_end "a free dimension drawn between two squares, measuring 100, 200 at 1:2, following the moved square to 300, and exported"
