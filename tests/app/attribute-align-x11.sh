#!/bin/sh
# The attribute bar's align view in the real program on the X11 platform, driven by xdotool as a
# user does: a drawing of two rectangles with the bar on; a rubber band dragged round both shows
# the align view, whose align-left segment lines their left edges up; saved, both rectangles
# share their left edge. A grab shows the view's groups across the bar, and with the window
# narrowed towards 300 pixels only the leading groups that fit, by pixels.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, the
# two-rectangle drawing and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
trap 'rm -rf "$work"' EXIT
fresh_home "$work/home"

# Questions about a grab, asked through the probe's reader:
#   bar GRAB X Y0: the bar's rows at the screen column X from Y0 down: "TOP HEIGHT", or nothing;
#   controls GRAB X0 X1 Y: how many pixels of the row Y from X0 to X1 are not the bar's colour.
grab_query() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
_, height, pixel = probe.read_xwd(sys.argv[3])
def bar(rgb):  # the bar's grey, a little blue (the toolbar's grey is plain)
    return rgb is not None and 220 <= rgb[0] <= 240 and 2 <= rgb[2] - rgb[0] <= 6
if sys.argv[2] == "controls":
    x0, x1, y = (int(v) for v in sys.argv[4:7])
    print(sum(not bar(pixel(x, yy)) for x in range(x0, x1) for yy in (y - 3, y, y + 3)))
    sys.exit(0)
x, y = int(sys.argv[4]), int(sys.argv[5])
while y < min(height, 400) and not bar(pixel(x, y)):
    y += 1
top = y
while bar(pixel(x, y)):
    y += 1
if y - top < 10:
    sys.exit(1)
print(top - 1, y - top + 2)
PY
}

# The rectangles' left edges in the saved drawing, one a line.
saved_left_edges() {
    python3 - "$1" <<'PY'
import json, re, sys
for layer in json.load(open(sys.argv[1])).get("CLVLayersList", []):
    for graphic in layer.get("GraphicsList", []):
        if graphic.get("Class") == "CLVRectangle":
            print(float(re.findall(r"-?[0-9.]+", graphic["Bounds"])[0]))
PY
}

source="$work/two-rectangles.vlojson"
cp "$fixture" "$source"
open_beside_palette "$source" || exit 1
set -- $(window_geometry "$window")
ww=$3 wh=$4
xwd -root -silent >"$work/open.xwd"
# The bar's rows where no control stands: near the window's right edge, on the screen.
right=$((wx + ww))
[ "$right" -le 1280 ] || right=1280
bar=$(grab_query bar "$work/open.xwd" $((right - 20)) "$wy")
[ -n "$bar" ] || { fail "the drawing opens without its bar"; kill "$pid"; exit 1; }
set -- $bar
bar_top=$1 bar_middle=$(($1 + 13))
page=$(python3 "$probe" "$work/open.xwd" page-origin $((wx + 40)) $((bar_top + 200)))
set -- $page
ox=$1 oy=$2

# A rubber band from above the left rectangle's top left to below the right one's bottom right.
drag $((ox + 100)) $((oy + 120)) $((ox + 400)) $((oy + 300))
settle
xwd -root -silent >"$work/align.xwd"
# The align view's groups from the bar's left, in points: the group pop-up from 14, the align
# segments from 119, the spacing from 278, same size and orient from 348, the distribute pop-up
# from 463, its segments from 535, the orient pop-up from 662 to 726.
for span in "14 78 group" "121 255 align" "280 338 spacing" "350 440 size-and-orient" "465 525 distribute" \
    "537 652 distribute-segments" "664 724 orient"; do
    set -- $span
    [ "$(grab_query controls "$work/align.xwd" $((wx + $1)) $((wx + $2)) "$bar_middle")" -gt 20 ] ||
        fail "the align view shows no $3 group"
done

# The align-left segment: the first of the align segments, 4 into the control, 16 wide.
xdotool mousemove $((wx + 119 + 4 + 8)) "$bar_middle" click 1
settle
save_drawing
edges=$(saved_left_edges "$source" | sort -u)
[ "$(saved_left_edges "$source" | wc -l)" -eq 2 ] || fail "the saved drawing does not hold the two rectangles"
[ "$(echo "$edges" | wc -l)" -eq 1 ] || fail "the saved rectangles do not share their left edge: $(echo $edges)"
[ "$edges" = "120.0" ] || fail "the shared left edge is $edges, not the leftmost 120"

# Narrowed towards 300 pixels (the window's toolbar keeps it a little wider): the groups that
# still fit stay, each group after them goes whole, by pixels.
xdotool windowsize "$window" 300 "$wh"
settle
set -- $(window_geometry "$window")
narrow=$3
[ "$narrow" -lt 450 ] || fail "the window is $narrow pixels wide, not narrowed"
xwd -root -silent >"$work/narrow.xwd"
kept=0
for span in "14 104 group" "121 257 align" "280 340 spacing" "350 442 size-and-orient"; do
    set -- $span
    # Only the part of the span inside the window counts.
    end=$(($2 - 2))
    [ "$end" -lt $((narrow - 2)) ] || end=$((narrow - 2))
    [ "$1" -lt "$end" ] || continue
    count=$(grab_query controls "$work/narrow.xwd" $((wx + $1)) $((wx + end)) "$bar_middle")
    if [ $(($2 + 5)) -le "$narrow" ]; then
        kept=$((kept + 1))
        [ "$count" -gt 20 ] || fail "the narrow bar hides the $3 group, which fits"
    else
        [ "$count" -eq 0 ] || fail "the narrow bar shows the $3 group, which does not fit"
    fi
done
[ "$kept" -ge 2 ] || fail "the narrow bar keeps only $kept groups"
kill -TERM "$pid"
wait "$pid"
[ "$failures" -eq 0 ] && echo "a rubber band round two rectangles, align left, saved; the align view's groups, narrowed: ok"
[ "$failures" -eq 0 ]
