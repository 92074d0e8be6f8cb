#!/bin/sh
# A DXF file of a TEXT in a bold serif style and an MTEXT with colour, underline, font and
# paragraph codes (tests/formats/data/dxf/text.dxf), named on the command line of the program on
# the X11 platform: its window shows ink where the two texts stand on the page and none in the
# space between them, and the file is left as it was. Run under xvfb-run with the program, the
# fixture and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

drawing="$work/text.dxf"
cp "$fixture" "$drawing"
if open_beside_palette "$drawing"; then
    # The import analysis sheet shows over the window first: the drawing is taken as opened.
    accept_dxf_analysis
    # Away from the page, so that the pointer covers no text in the grab.
    xdotool mousemove $((wx + 5)) $((wy + 5))
    settle
    xwd -root -silent >"$work/shown.xwd"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/shown.xwd" "$VELLORAN_GRAB_DIR/dxf-text.xwd"
    # The page's corner: up from a white point right of the texts to the page's top edge, then
    # left to the page's left edge along a row between the texts (they start at that edge, and
    # the title's capitals reach the top edge, the drawing's extent).
    corner=$(python3 - "$probe" "$work/shown.xwd" $((wx + 520)) $((wy + 600)) <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
white = lambda p: p is not None and min(p) > 240
x, y = int(sys.argv[3]), int(sys.argv[4])
if not white(pixel(x, y)):
    sys.exit("not white at the start: %s" % (pixel(x, y),))
while white(pixel(x, y - 1)):
    y -= 1
while white(pixel(x - 1, y + 70)):
    x -= 1
print(x, y)
PY
) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The drawing's texts stand from its extent's corner, the page's: the title's line within the
    # first 30 points, the MTEXT's two lines from 135 to 190 points down; nothing between.
    title=$(python3 "$probe" "$work/shown.xwd" ink "$ox" "$oy" $((ox + 160)) $((oy + 30)))
    body=$(python3 "$probe" "$work/shown.xwd" ink "$ox" $((oy + 130)) $((ox + 430)) $((oy + 196)))
    between=$(python3 "$probe" "$work/shown.xwd" ink $((ox + 5)) $((oy + 50)) $((ox + 400)) $((oy + 130)))
    [ "${title:-0}" -gt 100 ] || fail "the TEXT does not show at the top of the page (${title:-no} dark pixels)"
    [ "${body:-0}" -gt 300 ] || fail "the MTEXT does not show below it (${body:-no} dark pixels)"
    [ "${between:-1}" -lt 10 ] || fail "ink between the texts (${between:-no count} dark pixels)"
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    kill "$pid"
    wait "$pid"
    pid=
fi
cmp -s "$fixture" "$drawing" || fail "the file changed"

[ "$failures" -eq 0 ] && echo "DXF text under X11: all checks passed"
exit "$failures"
