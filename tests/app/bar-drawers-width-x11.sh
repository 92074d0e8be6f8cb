#!/bin/sh
# A rectangle's width typed with the attribute bar and both drawers open, in the real program
# driven by xdotool as a user drives it: a drawing of one rectangle whose bar is off is opened,
# View > Show Attributes, Format > Layers, a click on the rectangle, Tools > Graphic Details, 144
# typed in the Rect page's width field with Return, and Ctrl+S. The saved drawing must be the
# stored one, and a grab of the window below its toolbar (the pointer away) the stored picture.
# Both were made by the program as it stood before its window's rooms were rearranged, so they
# show that nobody sees the rearrangement; the grab was made again when the window took the
# user-interface theme (its handles and the details drawer's backdrop). The toolbar is left out: its items light up as
# palettes come. The saved drawings are compared with their time stamps, file name and the date
# in their preview's PDF (with the offsets its packing shifts) set aside, the only bytes that
# differ from one save to the next.
# Run under a display with a window manager: the program, the drawing, screen-probe, png-compare,
# the expected drawing and the expected grab. With KEEP set to a folder, the saved drawing and
# the grab are copied there (how the expected files are made).
set -u
program="$1"
drawing="$2"
probe="$3"
compare="$4"
expected_drawing="$5"
expected_grab="$6"
. "$(dirname "$0")/x11-script.sh"

# The page's top-left corner on a fresh grab, found from a point well inside the canvas.
page_corner() {
    xwd -root -silent >"$work/now.xwd"
    python3 "$probe" "$work/now.xwd" page-origin "$1" "$2" 2>/dev/null
}
# Waits (up to 30 s) until the page's corner, looked for from X Y, is no longer at WAS: the
# bar or a drawer has taken its room. Prints the new corner; fails when it stays.
corner_moved_from() {
    wait_until 30 corner_away_from "$@" && echo "$cm_now"
}
corner_away_from() {
    cm_now=$(page_corner "$1" "$2")
    [ -n "$cm_now" ] && [ "$cm_now" != "$3" ]
}
# The same from the canvas's middle, the corner kept in $corner; else fails, naming MESSAGE.
await_corner_move() {
    acm_now=$(corner_moved_from "$inside_x" "$inside_y" "$corner") && corner=$acm_now || fail "$1"
}
# The first item of the menu whose title is X pixels into the menu bar, chosen with the mouse.
choose_first_item() {
    xdotool mousemove $((wx + $1)) $((wy + 8)) click 1
    cfi_menu=$(open_menu "$window" "$palette")
    [ -n "$cfi_menu" ] || { fail "the menu at $1 does not open"; return 1; }
    set -- $(window_geometry "$cfi_menu")
    click_at $(($1 + 40)) $(($2 + 13))
}
# The white boxes of the details drawer at the window's right edge, once two grabs agree: "none",
# else the box column's X and the middle of each box from the top.
right_drawer_boxes() {
    rdb_last=
    rdb_found=none
    wait_until 30 right_drawer_boxes_agree && { echo "$rdb_found"; return 0; }
    echo none
}
right_drawer_boxes_agree() {
        xwd -root -silent >"$work/drawer.xwd"
        rdb_found=$(python3 - "$probe" "$work/drawer.xwd" "$wx" "$wy" "$ww" "$wh" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])
grey = lambda p: p is not None and max(p) - min(p) <= 6 and 120 <= p[0] <= 235
white = lambda p: p is not None and min(p) >= 250
# The drawer's backdrop runs from the window's right edge to its left edge, low in the window
# where no control reaches.
y = wy + wh - 80
x = wx + ww - 3
if not grey(pixel(x, y)):
    print("none")
    sys.exit(0)
while x > wx and grey(pixel(x - 1, y)):
    x -= 1
column = x + 180
boxes, start = [], None
for y in range(wy + 80, wy + wh - 80):
    if white(pixel(column, y)):
        start = y if start is None else start
    elif start is not None:
        if y - start >= 12:
            boxes.append((start + y) // 2)
        start = None
print(column, *boxes) if boxes else print("none")
PY
)
        [ "$rdb_found" != none ] && [ "$rdb_found" = "$rdb_last" ] && return 0
        rdb_last=$rdb_found
        return 1
}
# A grab of the window's inside from Y down once two grabs a little apart agree (up to 30 s),
# as a PNG.
settled_window_png() {
    settle
    xwd -root -silent >"$work/grab.xwd"
    python3 "$probe" "$work/grab.xwd" png "$wx" "$2" "$ww" $((wy + wh - $2)) "$1"
    wait_until 30 window_png_again "$1" "$2"
}
window_png_again() {
    settle
    xwd -root -silent >"$work/grab.xwd"
    python3 "$probe" "$work/grab.xwd" png "$wx" "$2" "$ww" $((wy + wh - $2)) "$1.next"
    cmp -s "$1" "$1.next" && { rm -f "$1.next"; return 0; }
    mv "$1.next" "$1"
    return 1
}

source="$work/one-rectangle.vlojson"
cp "$drawing" "$source"
open_beside_palette "$source" || script_end ""
# A window both drawers fit beside the canvas in, on any screen of 1280 by 1024 or more.
xdotool windowsize "$window" 1080 960
window_sized() {
    [ "$(window_geometry "$window" | cut -d' ' -f3-)" = "$1" ]
}
wait_until 20 window_sized "1080 960"
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
inside_x=$((wx + ww / 2)) inside_y=$((wy + 500))
corner=
await_corner_move "no page in the window"

# View > Show Attributes: the View menu opened from its title, its fourteenth enabled item (the
# keys pass over disabled items).
if [ -n "$(open_menu_titled "$window" View "$palette")" ]; then
    for step in $(seq 14); do xdotool key Down; done
    xdotool key Return
else
    fail "the View menu does not open"
fi
await_corner_move "View > Show Attributes moves the canvas down by no bar"

# Format > Layers: the Format menu's first item; the layers drawer takes the window's left.
choose_first_item 205
await_corner_move "Format > Layers shows no drawer beside the canvas"

# The rectangle's top edge, at a pixel a point from the page's corner, then Tools > Graphic
# Details, the Tools menu's first item.
set -- ${corner:-$wx $wy}
click_at $(($1 + 200)) $(($2 + 120))
choose_first_item 256
set -- $(right_drawer_boxes)
if [ "$1" = none ] || [ "$#" -lt 3 ]; then
    fail "Tools > Graphic Details shows no drawer with the Rect page's fields ($*)"
else
    column=$1
    shift $(($# - 2))
    # The page's last two fields: width, then height.
    click_at "$column" "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "144"
    xdotool key --clearmodifiers Return
    save_drawing
fi
# The pointer off the window, so that nothing it hovers is lit in the grab.
xdotool mousemove 5 $((wy + wh - 5))
# The bar's top: the first row of its colour (a grey a little blue) down the window's left
# edge, less the light row above it.
xwd -root -silent >"$work/grab.xwd"
bar_top=$(python3 - "$work/grab.xwd" "$wx" "$wy" "$wh" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[1])
x, y, height = int(sys.argv[2]) + 5, int(sys.argv[3]), int(sys.argv[4])
for row in range(y, y + height // 3):
    p = pixel(x, row)
    if 220 <= p[0] <= 240 and 2 <= p[2] - p[0] <= 6:
        print(row - 2)
        break
PY
)
[ -n "$bar_top" ] || { fail "no attribute bar below the toolbar"; bar_top=$wy; }
settled_window_png "$work/window.png" "$bar_top"
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "$source" "$KEEP/saved.vlojson"
    cp "$work/window.png" "$KEEP/window.png"
fi
# The drawing's text with what differs between saves set aside: time stamps, the file's name,
# and the preview, for which the digest of its PDF's streams undone, their date and the offsets
# that follow from its packing left out.
saved_text() {
    python3 - "$1" <<'PY'
import base64, hashlib, json, re, sys, zlib
text = open(sys.argv[1], encoding="utf-8").read()
preview = json.loads(text).get("AAA_CLVQuicklookData", {}).get("CLV_JSONDataObject_Base64", [])
encoded = "".join(preview)
pdf = base64.urlsafe_b64decode(encoded + "=" * (-len(encoded) % 4))
digest = hashlib.sha256()
for stream in re.finditer(rb"stream\r?\n(.*?)endstream", pdf, re.S):
    # The cross-reference stream holds the offsets, which shift with the date's packing.
    if b"/XRef" in pdf[max(0, stream.start() - 200):stream.start()]:
        continue
    try:
        body = zlib.decompress(stream.group(1))
    except zlib.error:
        body = stream.group(1)
    digest.update(re.sub(rb"/CreationDate \(D:[0-9Z+'-]*\)", b"", body))
text = re.sub(r'"CLV_JSONDataObject_Base64" :\s*\[[^\]]*\]', '"preview streams " ' + digest.hexdigest(), text)
text = re.sub(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}", "TIME", text)
text = re.sub(r'"DocumentFileName" : "[^"]*"', '"DocumentFileName" : NAME', text)
print(text)
PY
}
saved_text "$source" >"$work/saved.txt"
saved_text "$expected_drawing" >"$work/expected.txt"
grep -q '"Bounds" : "{{100, 120}, {144, 80}}"' "$work/saved.txt" || fail "the saved rectangle is not 144 wide at its place"
diff "$work/expected.txt" "$work/saved.txt" >"$work/saved.diff" || {
    fail "the saved drawing differs from the expected one"
    head -20 "$work/saved.diff"
}
# Every pixel alike but for a few: the caret may blink in the width field.
python3 "$compare" "$work/window.png" "$expected_grab" 40 0.01 || fail "the window's grab differs from the expected one"
script_end "bar and drawers: passed"
