#!/bin/sh
# The details drawer's curve page in the real program, driven by xdotool as a user drives it: a
# drawing with a circle pinned "Top Left" (50 points wide at 200, 150) and a free Bezier of three
# curves is opened; the circle clicked, Tools > Graphic Details (Ctrl+Shift+D), 36 typed in the
# radius field with Return; the path clicked, then its third vertex: the drawer shows the "Bez"
# page of the segment ending there (by pixels: its fields, the four control point fields among
# them); "Halve" chosen in the segment-type pop-up and Ctrl+S: the circle is 72 points wide with
# its top-left corner in place and the path has one more element; Edit > Undo (Ctrl+Z) of the
# halve and the radius and Ctrl+S: the drawing is the fixture again. Run under xvfb-run with a window manager, the
# program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# "CIRCLE X Y WIDTH HEIGHT | PATH COMMANDS | NUMBERS" of a drawing, numbers rounded to a
# thousandth.
drawing_state() {
    python3 - "$1" <<'PY'
import json, re, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
number = r"-?[0-9.]+(?:e-?[0-9]+)?"
def rounded(text):
    return " ".join("%g" % round(float(n), 3) for n in re.findall(number, text))
circle = next(g for g in graphics if g["Class"] == "CLVCircle")
path = next(g for g in graphics if g["Class"] == "CLVBezier")
print(circle["Class"], rounded(circle["Bounds"]), "|", "".join(re.findall(r"[A-Za-z]", path["SVGPath"])), "|",
      rounded(path["SVGPath"]))
PY
}

# The white boxes of the drawer's page, from the top: the probe's boxes after the attribute bar's
# pop-up, the selector's combo box and the content metric's field.
page_boxes() {
    xwd -root -silent >"$work/$1.xwd"
    found=$(python3 "$(dirname "$0")/details-drawer-probe.py" "$probe" "$work/$1.xwd" "$wx" "$wy" "$ww" "$wh")
    echo "drawer ($1): $found" >&2
    set -- $found
    [ "$1" = none ] && return 1
    [ "$#" -gt 6 ] || return 1
    echo "$1" >"$work/drawer-right"
    shift 6
    echo "$@"
}

source="$work/circle-and-bezier.vlojson"
cp "$drawing" "$source"
fixture=$(drawing_state "$drawing")
if open_beside_palette "$source"; then
    set -- $(window_geometry "$window")
    ww=$3 wh=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The circle, on its top; the radius field is the circle page's last.
    click_at $((ox + 225)) $((oy + 150))
    xdotool key --clearmodifiers ctrl+shift+d
    settle
    if boxes=$(page_boxes circle); then
        set -- $boxes
        shift $(($# - 1))
        click_at $((wx + 160)) "$1"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "36"
        xdotool key --clearmodifiers Return
        settle
    else
        fail "Tools > Graphic Details shows no drawer with the circle page's fields"
    fi
    drawer_right=$(cat "$work/drawer-right" 2>/dev/null || echo "$wx")
    # The open drawer moved the page: its corner again, beside the drawer.
    xwd -root -silent >"$work/beside.xwd"
    corner=$(python3 "$probe" "$work/beside.xwd" page-origin $((drawer_right + 30)) $((wy + 400))) || fail "no page beside the drawer"
    set -- ${corner:-$ox $oy}
    ox=$1 oy=$2
    # The path, at its start; then its third vertex, a knob of the selected path.
    click_at $((ox + 300)) $((oy + 400))
    click_at $((ox + 540)) $((oy + 400))
    xwd -root -silent >"$work/bezier.xwd"
    # Down the drawer near its fields' right ends, clear of their texts: the white boxes of the
    # "Bez" page of a curve segment end in nine fields (the stepper, the segment number and count,
    # then below the type pop-up the end point and the four control points).
    page=$(python3 - "$probe" "$work/bezier.xwd" $((drawer_right - 35)) "$wy" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x, wy = int(sys.argv[3]), int(sys.argv[4])
boxes, start = [], None
for y in range(wy + 90, wy + 700):
    rgb = pixel(x, y)
    if rgb is not None and min(rgb) >= 250:
        start = y if start is None else start
    elif start is not None:
        if y - start >= 12:
            boxes.append((start + y) // 2)
        start = None
last = boxes[-9:]
steps = [b - a for a, b in zip(last, last[1:])]
row = min(steps) if steps else 0
# Rows evenly spaced but for the type pop-up's gap after the third field.
if len(last) == 9 and row > 0 and all(abs(s - row) <= 3 for i, s in enumerate(steps) if i != 2) and abs(steps[2] - 2 * row) <= 4:
    print("bez", (last[2] + last[3]) // 2)
else:
    print("other", *boxes)
PY
)
    echo "page: $page"
    set -- $page
    if [ "${1:-}" = bez ]; then
        # The type pop-up opens under the pointer; typing picks the edit, Return chooses it.
        click_at $((drawer_right - 35)) "$2"
        xdotool type --delay 60 "Halve"
        xdotool key --clearmodifiers Return
        settle
    else
        fail "clicking the path's third vertex shows no Bez page of a curve segment ($page)"
    fi
    save_drawing
    saved=$(drawing_state "$source")
    echo "saved: $saved"
    case "$saved" in
    "CLVCircle 200 150 72 72 | MCCCC |"*) ;;
    *) fail "the radius and the halve saved '$saved', not a circle 72 wide at 200, 150 and a path of five elements" ;;
    esac
    # Undo takes back the halve, then the radius: the clicks that selected the path and its
    # vertex between them are no steps of their own.
    for step in halve radius; do
        xdotool key --clearmodifiers ctrl+z
        settle
    done
    save_drawing
    saved=$(drawing_state "$source")
    [ "$saved" = "$fixture" ] || fail "Edit > Undo of the halve and the radius saved '$saved', not the fixture '$fixture'"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

script_end "details path: passed"
