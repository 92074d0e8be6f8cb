#!/bin/sh
# A new user's first steps with a drawing, driven by xdotool under a window manager: a rectangle
# drawn with the Tools palette, then Select All, zoom in (i), a nudge (Right) and Ctrl+Z: the nudge
# is undone and the rectangle still selected (a second nudge moves it, as the save shows); Ctrl+Z
# twice more takes back the nudge and the rectangle itself, not the zoom or the selection. Redone,
# the rectangle stays in view when Format > Layers' + adds a layer (a grab counts its ink before
# and after). Run under xvfb-run with a window manager, the program, an empty drawing and the
# screen probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

source="$work/first.vlojson"
cp "$empty_drawing" "$source"
# The rectangle's left edge in the saved drawing, "none" without one.
saved_left() {
    python3 - "$source" <<'PY'
import json, re, sys
layers = json.load(open(sys.argv[1]))["CLVLayersList"]
rects = [g for layer in layers for g in layer.get("GraphicsList", []) if g.get("Class") == "CLVRectangle"]
print(re.findall(r"-?[0-9.]+", rects[0]["Bounds"])[0] if rects else "none")
PY
}
open_beside_palette "$source" || script_end ""
# The rectangle's cell: row 4, column 1.
choose_tool 4 1
drag $((wx + 160)) $((wy + 230)) $((wx + 360)) $((wy + 380))
save_drawing
x0=$(saved_left)
[ "$x0" != none ] || fail "no rectangle drawn"

xdotool key --clearmodifiers ctrl+a
sleep 0.5
xdotool key --clearmodifiers i
sleep 0.8
xdotool key --clearmodifiers Right
sleep 0.5
xdotool key --clearmodifiers ctrl+z
sleep 0.5
xdotool key --clearmodifiers Right
sleep 0.5
save_drawing
x1=$(saved_left)
echo "drawn at $x0; nudged, undone and nudged again: $x1"
[ "$x1" != none ] && [ "$x1" != "$x0" ] || fail "after Ctrl+Z the rectangle is no longer selected (a nudge leaves it at $x1)"
xdotool key --clearmodifiers ctrl+z
sleep 0.5
xdotool key --clearmodifiers ctrl+z
sleep 0.5
save_drawing
x2=$(saved_left)
echo "after two more Ctrl+Z: $x2"
[ "$x2" = none ] || fail "Ctrl+Z took back a selection or a zoom, not the rectangle ($x2)"

# The rectangle back; the layers drawer; + adds a layer and the rectangle stays in view.
xdotool key --clearmodifiers ctrl+shift+z
sleep 0.8
xdotool key --clearmodifiers ctrl+shift+l
sleep 1.5
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
xwd -root -silent >"$work/drawer.xwd"
found=$(python3 "$(dirname "$0")/layers-drawer-probe.py" "$probe" "$work/drawer.xwd" "$wx" "$wy" "$ww" "$wh")
set -- $found
if [ "$1" = none ] || [ "$1" = norow ]; then
    fail "Format > Layers shows no drawer with its table ($found)"
else
    bottom=$2
    # The canvas right of the drawer.
    region="$((wx + 330)) $((wy + 120)) $((wx + ww - 30)) $((wy + wh - 60))"
    before=$(python3 "$probe" "$work/drawer.xwd" ink $region)
    buttons=$((bottom - 2 - 353 + 6 + 12))
    click_at $((wx + 12 + 32)) "$buttons" 1.5
    xwd -root -silent >"$work/added.xwd"
    after=$(python3 "$probe" "$work/added.xwd" ink $region)
    echo "ink on the canvas before the new layer: $before, after: $after"
    [ "$before" -gt 100 ] || fail "no rectangle shows beside the drawer ($before)"
    [ $((after * 10)) -ge $((before * 9)) ] || fail "the new layer hides the drawing (ink $before, then $after)"
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
script_end "first day: passed"
