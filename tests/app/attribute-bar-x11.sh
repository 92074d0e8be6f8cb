#!/bin/sh
# The attribute bar in the real program on the X11 platform, driven by xdotool as a user does: a
# drawing whose bar is off opens without it; View > Show Attributes shows a bar 26 pixels high
# across the top of the window's content, the canvas moved down by as much; selecting the
# rectangle and then the text keeps the bar, with its view drawn, above the canvas. The program's
# developer export lists the real bar's nine views, the rectangle's and the text's among them.
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program, the
# rectangle-and-text drawing and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# Questions about screen grabs, asked through the probe's reader:
#   bar GRAB X Y0: the rows of the screen column X, from Y0 down, that show the bar (a light
#     highlight row, rows of the bar's colour, the separator's grey): "TOP HEIGHT", or nothing;
#   changed GRAB1 GRAB2 X0 Y0 X1 Y1: how many pixels of the rectangle differ between the grabs.
grab_query() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
if sys.argv[2] == "changed":
    first = probe.read_xwd(sys.argv[3])[2]
    second = probe.read_xwd(sys.argv[4])[2]
    x0, y0, x1, y1 = (int(v) for v in sys.argv[5:9])
    print(sum(first(x, y) != second(x, y) for x in range(x0, x1) for y in range(y0, y1)))
    sys.exit(0)
_, height, pixel = probe.read_xwd(sys.argv[3])
x, y = int(sys.argv[4]), int(sys.argv[5])
def bar(rgb):  # the bar's grey, a little blue (the toolbar's grey is plain)
    return rgb is not None and 220 <= rgb[0] <= 240 and 2 <= rgb[2] - rgb[0] <= 6
while y < min(height, 400) and not bar(pixel(x, y)):
    y += 1
top = y
while bar(pixel(x, y)):
    y += 1
if y - top < 10:
    sys.exit(1)
highlight = pixel(x, top - 1)
separator = pixel(x, y)
# The highlight above is lighter than the bar; the separator below is darker.
if sum(highlight) <= sum(pixel(x, top)) or sum(separator) >= sum(pixel(x, top)) - 60:
    sys.exit(1)
print(top - 1, y - top + 2)
PY
}
bar_rows() { grab_query bar "$@"; }
changed_pixels() { grab_query changed "$@"; }

# View > Show Attributes: the View menu opened from its title, its fourteenth enabled item down
# (the keys pass over disabled items).
show_attributes() {
    view_menu=$(open_menu_titled "$window" View "$palette")
    [ -n "$view_menu" ] || { fail "the View menu does not open"; return 1; }
    for step in $(seq 14); do xdotool key Down; settle; done
    xdotool key Return
    settle
}

drawing="$work/rectangle-and-text.vlojson"
cp "$fixture" "$drawing"
open_beside_palette "$drawing" || exit 1
# The bar is read left of its first item, where no view has controls; the page under it.
column=$((wx + 8))
page_column=$((wx + 500))
xwd -root -silent >"$work/before.xwd"
[ -z "$(bar_rows "$work/before.xwd" "$column" "$wy")" ] || fail "the drawing opens with the bar its pages spec turns off"

show_attributes
xwd -root -silent >"$work/shown.xwd"
bar=$(bar_rows "$work/shown.xwd" "$column" "$wy")
if [ -z "$bar" ]; then
    fail "View > Show Attributes shows no bar"
else
    set -- $bar
    bar_top=$1
    [ "$2" -eq 26 ] || fail "the bar is $2 pixels high, not 26"
    # Across the whole content: the same rows at the content's left edge.
    [ "$(bar_rows "$work/shown.xwd" $((wx + 3)) "$wy")" = "$bar" ] || fail "the bar does not reach the content's left edge"
    # Where the bar is now, the canvas was; the canvas starts right under the bar.
    [ "$(python3 "$probe" "$work/before.xwd" pixel "$page_column" $((bar_top + 1)))" = "255 255 255" ] \
        || fail "the bar does not stand where the canvas began"
    page_after=$(python3 "$probe" "$work/shown.xwd" page-origin $((wx + 40)) $((wy + 230)))
    set -- $page_after
    [ "$#" -eq 2 ] && [ "$2" -eq $((bar_top + 26)) ] || fail "the canvas does not start under the bar: $page_after"
fi

# The rectangle (100, 120 to 300, 200 on the page), clicked on its left edge; then the text.
set -- ${page_after:-$wx $wy}
ox=$1 oy=$2
xdotool mousemove $((ox + 100)) $((oy + 160)) click 1
settle
xwd -root -silent >"$work/rectangle.xwd"
[ "$(bar_rows "$work/rectangle.xwd" "$column" "$wy")" = "${bar:-none}" ] || fail "the bar does not stay with the rectangle selected"
# Its handles show at its corners.
[ "$(changed_pixels "$work/shown.xwd" "$work/rectangle.xwd" $((ox + 94)) $((oy + 114)) $((ox + 106)) $((oy + 126)))" -gt 10 ] \
    || fail "the rectangle shows no selection handles"
xdotool mousemove $((ox + 150)) $((oy + 320)) click 1
settle
xwd -root -silent >"$work/text.xwd"
[ "$(bar_rows "$work/text.xwd" "$column" "$wy")" = "${bar:-none}" ] || fail "the bar does not stay with the text selected"
[ "$(changed_pixels "$work/shown.xwd" "$work/text.xwd" $((ox + 94)) $((oy + 114)) $((ox + 106)) $((oy + 126)))" -eq 0 ] \
    || fail "the rectangle keeps its handles once the text is selected"
[ "$(changed_pixels "$work/shown.xwd" "$work/text.xwd" $((ox + 94)) $((oy + 294)) $((ox + 106)) $((oy + 306)))" -gt 10 ] \
    || fail "the text shows no selection handles"
kill -TERM "$pid"
wait "$pid"

# The developer export describes the bar the program builds.
"$program" --developer-export attributes-bar --out "$work/export" >"$work/export.log" 2>&1 || fail "the export failed"
python3 - "$work/export/json85_AttributesBar_en.bin" <<'PY' || failures=$((failures + 1))
import json, sys
views = json.load(open(sys.argv[1]))["VLO_localization_en"]["attributeViews"]
names = [view["className"] for view in views]
ok = len(views) == 9 and "CLVRectAttributeView" in names and "CLVTextAttributeView" in names
ok = ok and all(view["frame"].endswith(" 26") for view in views)
if not ok:
    print("FAIL: the exported views:", names)
sys.exit(0 if ok else 1)
PY
[ "$failures" -eq 0 ] && echo "View > Show Attributes, the bar above the canvas through two selections: ok"
rm -rf "$work"
[ "$failures" -eq 0 ]
