#!/bin/sh
# The attribute bar's rectangle view in the real program on the X11 platform, driven by xdotool
# as a user does: a drawing that shows its bar opens with one rectangle; a click selects it and
# the bar shows the rectangle view, whose groups a grab finds by their pixels (the stroke pop-up
# from x = 14, then, 8 points on and with no arrow pop-up between, the line-weight pop-up, then
# the lock group's separator); choosing "Dash" in the bar's stroke pop-up and saving stores the
# rectangle with its dashing on.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, the
# drawing and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# pixel GRAB X Y: "R G B" of the screen point.
pixel() { python3 "$probe" "$1" pixel "$2" "$3"; }
# Whether "R G B" is the bar's colour (a light grey, a little blue), a pop-up's face (near
# white) or a separator (mid grey).
is_bar() { set -- $1; [ "$1" -ge 220 ] && [ "$1" -le 240 ] && [ $(($3 - $1)) -ge 2 ] && [ $(($3 - $1)) -le 6 ]; }
is_face() { set -- $1; [ "$1" -ge 245 ] && [ "$2" -ge 245 ] && [ "$3" -ge 245 ]; }
is_separator() { set -- $1; [ "$1" -ge 130 ] && [ "$1" -le 175 ] && [ "$1" -eq "$2" ]; }

source="$work/bar-on-rectangle.vlojson"
cp "$fixture" "$source"
open_beside_palette "$source" || exit 1
xwd -root -silent >"$work/open.xwd"
origin=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 40)) $((wy + 230))) || fail "no page on the screen"
set -- ${origin:-$wx $wy}
ox=$1 oy=$2
# The bar's 26 rows end where the canvas starts; its middle row is 13 above.
bar_mid=$((oy - 13))

# The rectangle (100, 120 to 300, 200 on the page), clicked on its left edge.
click_at $((ox + 100)) $((oy + 160))
xwd -root -silent >"$work/rectangle.xwd"
g="$work/rectangle.xwd"
# The stroke pop-up is 78 wide from x = 14, the line-weight pop-up 62 wide 8 further on: their
# faces right of their titles, the gap between them the bar's, and the bar's again after the
# line weights where a Bezier view would still show its arrow pop-up; then the lock separator.
is_face "$(pixel "$g" $((wx + 14 + 78 - 14)) "$bar_mid")" || fail "no stroke pop-up at the bar's start: $(pixel "$g" $((wx + 78)) "$bar_mid")"
is_bar "$(pixel "$g" $((wx + 14 + 78 + 4)) "$bar_mid")" || fail "no gap after the stroke pop-up"
is_face "$(pixel "$g" $((wx + 100 + 62 - 14)) "$bar_mid")" || fail "no line-weight pop-up second: $(pixel "$g" $((wx + 148)) "$bar_mid")"
is_bar "$(pixel "$g" $((wx + 100 + 62 + 4)) "$bar_mid")" || fail "something stands where the rectangle view has no arrow pop-up"
found=""
for x in $(seq $((wx + 168)) $((wx + 173))); do
    is_separator "$(pixel "$g" "$x" "$bar_mid")" && found=yes
done
[ -n "$found" ] || fail "no lock group's separator after the line weights"
# The seventh group, the snap pop-up, shows at the window's width: a pop-up face far right.
last_face=$(python3 - "$probe" "$g" "$wx" "$bar_mid" <<'PY'
import sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[2])
x0, y = int(sys.argv[3]), int(sys.argv[4])
faces = [x - x0 for x in range(x0, min(width, x0 + 1200)) if all(c >= 245 for c in (pixel(x, y) or (0, 0, 0)))]
print(max(faces) if faces else 0)
PY
)
[ "${last_face:-0}" -gt 450 ] || fail "the rectangle view's later groups do not show (last pop-up face at $last_face)"

# The stroke pop-up: None, Solid, Dash; the third item chosen with the keys.
click_at $((wx + 40)) "$bar_mid"
menu=$(open_menu "$window" "$palette")
[ -n "$menu" ] || fail "the stroke pop-up opens no menu"
for step in 1 2 3; do xdotool key Down; settle; done
xdotool key Return
settle
save_drawing
json=$(converted_json "$source") || fail "the saved drawing does not read back"
python3 - "${json:-/nonexistent}" <<'PY' || fail "the saved rectangle's dashing is not on"
import json, sys
graphics = json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]
rectangle = [g for g in graphics if g.get("Class") == "CLVRectangle"][0]
dash = rectangle.get("ClBezDashPattern", {})
sys.exit(0 if dash.get("DashOn") == "YES" and len(dash.get("DashSequence", [])) >= 2 else 1)
PY
kill -TERM "$pid"
wait "$pid"
[ "$failures" -eq 0 ] && echo "the rectangle view's groups by pixels, Dash from the bar saved: ok"
rm -rf "$work"
[ "$failures" -eq 0 ]
