#!/bin/sh
# Speech bubbles through the real program on the X11 platform, as a user would meet them: the
# converter writes the thought bubble's cloud and circles as SVG; a drawing of the four kinds,
# filled red, opens with red at each tip and white just beyond it; the rounded bubble is
# selected with a click, its tip and its base dragged with the mouse, a new bubble drawn with the
# Technical palette (opened from the toolbar), the drawing saved with Ctrl+S; the converter reads
# the new tip back from the file, the drawn bubble is there, and a second launch shows the tip.
# Run under xvfb-run with the program, the drawing of bubbles and the screen probe
# (tests/app/screen-probe) as arguments.
set -u
program="$1"
fixture="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"

# Whether the grab shows red (or white) within R pixels of the drawing's point X Y.
colour_near() {
    python3 - "$probe" "$1" "$2" "$3" "$4" "$5" <<'PY'
import subprocess, sys
probe, grab, kind, x, y, r = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
def rgb(px, py):
    out = subprocess.run([probe, grab, "pixel", str(px), str(py)], capture_output=True, text=True).stdout.split()
    return tuple(int(v) for v in out[:3]) if len(out) >= 3 else None
for dx in range(-r, r + 1):
    for dy in range(-r, r + 1):
        c = rgb(x + dx, y + dy)
        if c is None:
            continue
        if kind == "red" and c[0] > 200 and c[1] < 90 and c[2] < 90:
            sys.exit(0)
        if kind == "white" and min(c) > 220:
            sys.exit(0)
sys.exit(1)
PY
}

# The drawing's point X Y on the screen of the grab, given the page's top-left corner there.
check_colour() {
    colour_near "$1" "$2" $((ox + $3)) $((oy + $4)) "$5" || fail "$6: no $2 at the drawing's ($3, $4)"
}

# The rounded bubble's tip values of a drawing, read back by the converter (through the XML form
# into JSON): "across down length angle".
rounded_tip() {
    rm -rf "$work/doc" "$work/json"
    name=$(basename "${1%.*}")
    { "$program" -C -t vlodoc -o "$work/doc" "$1" && "$program" -C -t vlojson -o "$work/json" "$work/doc/$name.vlodoc"; } \
        >/dev/null 2>"$work/convert-err" || { echo "none"; return; }
    python3 - "$work/json/$name.vlojson" <<'PY'
import json, sys
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVRoundedTextBubble":
            print(*(float(node.get(k, "nan")) for k in ("PositionAcrossFract", "PositionFractDown",
                                                          "LengthFractTip", "AngleFromNormal")))
            raise SystemExit
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
print("none")
PY
}

near() {
    python3 -c "import sys; sys.exit(0 if abs(float('$1') - float('$2')) <= float('$3') else 1)"
}

keep_grabs() {
    if [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR"; then
        for grab in "$work"/grab*.xwd; do
            [ -f "$grab" ] && cp "$grab" "$VELLORAN_GRAB_DIR/"
        done
    fi
}
trap 'keep_grabs; rm -rf "$work"' EXIT

home="$work/home"
mkdir -p "$home"
chmod 700 "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
drawing="$home/bubbles.vlojson"
cp "$fixture" "$drawing"

# The thought bubble's SVG form: a group holding the cloud and its three circles, each id its own.
"$program" -C -t svg -o "$work/svg" "$drawing" >/dev/null 2>"$work/svg-err" || fail "no SVG: $(cat "$work/svg-err")"
svg="$work/svg/bubbles.svg"
for suffix in _b1 _b2 _b3 _b4; do
    count=$(grep -o "id=\"[^\"]*$suffix\"" "$svg" 2>/dev/null | wc -l)
    [ "$count" -eq 1 ] || fail "the SVG holds $count elements with the id suffix $suffix"
done
tr '\n' ' ' <"$svg" | grep -q '<g[^>]*id="00000002_textRect"' || fail "the thought bubble's shapes are not grouped"

# A damaged copy is refused with a clear message and the drawing is left as it was.
printf '{"CLVLayersList": [' >"$work/broken.vlojson"
if "$program" -C -t svg -o "$work/broken-svg" "$work/broken.vlojson" >/dev/null 2>"$work/broken-err"; then
    fail "a broken drawing converted"
fi
[ -s "$work/broken-err" ] || fail "a broken drawing gave no message"

"$program" -platform xcb "$drawing" >"$home/out" 2>"$home/err" &
pid=$!
window=$(window_named "bubbles.vlojson") || { fail "no drawing window"; kill "$pid"; exit "$failures"; }
if palette=$(window_named "Tools"); then
    set -- $(window_geometry "$palette")
    xdotool windowmove "$window" $(($1 + $3 + 20)) 0
fi
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2
xwd -root -silent >"$work/grab-open.xwd"
origin=$("$probe" "$work/grab-open.xwd" page-origin $((wx + 110)) $((wy + 190))) || fail "no page in the window"
set -- $origin
ox=$1 oy=$2

# Red inside each tip near its point, white just beyond it.
check_colour "$work/grab-open.xwd" red 230 285 2 "rounded"
check_colour "$work/grab-open.xwd" white 230 308 1 "rounded"
check_colour "$work/grab-open.xwd" white 132 190 1 "rounded"
check_colour "$work/grab-open.xwd" red 460 288 2 "thought"
check_colour "$work/grab-open.xwd" white 460 300 1 "thought"
check_colour "$work/grab-open.xwd" red 230 445 2 "oval"
check_colour "$work/grab-open.xwd" white 230 466 1 "oval"
check_colour "$work/grab-open.xwd" red 468 440 3 "shout"
check_colour "$work/grab-open.xwd" white 476 472 1 "shout"

# Select the rounded bubble, drag its tip out to the right and its base along the bottom.
xdotool mousemove $((ox + 290)) $((oy + 215)) click 1
settle
drag $((ox + 230)) $((oy + 300)) $((ox + 290)) $((oy + 330))
drag $((ox + 230)) $((oy + 240)) $((ox + 270)) $((oy + 240))
# Draw a new rounded bubble with the Technical palette, opened from the toolbar's Tech item.
xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
if technical=$(window_named "Technical"); then
    xdotool windowmove "$technical" 1000 300
    settle
    set -- $(window_geometry "$technical")
    # 42-point cells 8 apart inside a 12-point border, four columns of ten rows; row 5, column 0.
    xdotool mousemove $(($1 + (12 + 21) * $3 / 216)) $(($2 + (12 + 5 * 50 + 21) * $4 / 516)) click 1
    settle
    drag $((ox + 20)) $((oy + 260)) $((ox + 120)) $((oy + 320))
    xdotool mousemove $((ox + 60)) $((oy + 60)) click 1
    settle
else
    fail "the toolbar's Tech item opened no Technical palette"
fi
xdotool windowactivate --sync "$window" 2>/dev/null
before=$(md5sum <"$drawing")
xdotool key ctrl+s
wait_until 20 differs_from "$before" md5sum_of "$drawing"
xwd -root -silent >"$work/grab-dragged.xwd"
kill -TERM "$pid"
wait "$pid"

set -- $(rounded_tip "$drawing")
if [ "$1" = "none" ]; then
    fail "the saved drawing has no rounded bubble: $(cat "$work/convert-err")"
else
    # The base followed the 40-point drag along the 160-point bottom side (from 0.5 to 0.75 across,
    # less the few points the press takes before the drag starts).
    near "$1" 0.73 0.03 || fail "the base is at $1 across, not about 0.75"
    near "$2" 1 0 || fail "the base left the bottom edge ($2 down)"
    near "$3" "$(python3 -c 'print((60**2 + 90**2) ** 0.5 / 120)')" 0.02 || fail "the tip's length is $3"
    near "$4" "$(python3 -c 'import math; print(360 - math.degrees(math.atan2(60, 90)))')" 1 || fail "the tip's angle is $4"
fi

# The drawn bubble: a rounded bubble of the dragged box with the default bubble's text.
drawn=$(python3 - "$drawing" <<'PY'
import json, re, sys
found = []
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVRoundedTextBubble" and node.get("GraphicID") != "00000001":
            numbers = [float(n) for n in re.findall(r"-?[0-9.]+", node.get("Bounds", ""))]
            found.append(" ".join(str(round(n)) for n in numbers[:4]) + " " + json.dumps(node.get("AttributedText", {})))
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
print("\n".join(found))
PY
)
set -- $drawn
if [ "$#" -lt 5 ] || ! near "$1" 20 1 || ! near "$2" 260 1 || ! near "$3" 100 1 || ! near "$4" 60 1; then
    fail "the drawn bubble is not in the file as dragged: $drawn"
fi
case "$drawn" in *"Enter Text"*) ;; *) fail "the drawn bubble lacks the default text: $drawn" ;; esac

# A second launch shows the moved tip: red along its new direction, from the new base.
"$program" -platform xcb "$drawing" >"$home/out2" 2>"$home/err2" &
pid=$!
window=$(window_named "bubbles.vlojson") || fail "no window at the second launch"
xdotool windowmove "$window" "$wx" "$wy"
settle
xwd -root -silent >"$work/grab-reopened.xwd"
kill -TERM "$pid"
wait "$pid"
if origin=$("$probe" "$work/grab-reopened.xwd" page-origin $((wx + 110)) $((wy + 190))); then
    set -- $origin
    ox=$1 oy=$2
    check_colour "$work/grab-reopened.xwd" red 317 303 2 "the reopened rounded bubble"
    check_colour "$work/grab-reopened.xwd" white 230 285 1 "the reopened rounded bubble's old tip"
else
    fail "no page at the second launch"
fi

[ "$failures" -eq 0 ] && echo "speech bubbles: all checks passed"
exit "$failures"
