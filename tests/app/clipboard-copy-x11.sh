#!/bin/sh
# Copy in the real program on the X11 platform, read by another program: a drawing of two
# rectangles opened, both taken into a rubber band dragged over the page, Copy typed as a user
# types it, and xclip, a second process,
# lists the clipboard's kinds and reads the picture as PNG. The picture must be the two
# rectangles' visible bounds at one pixel a point, drawn along their edges and clear where neither
# lies. Run under xvfb-run with the program and the drawing of two overlapping rectangles.
set -u
program="$1"
drawing="$2"
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM

. "$(dirname "$0")/x11-driving.sh"

export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
cp "$drawing" "$work/two.vlojson"
"$program" -platform xcb "$work/two.vlojson" >"$work/out" 2>"$work/err" &
pid=$!
window=$(window_named "two.vlojson") || { echo "FAIL: no drawing window"; cat "$work/err"; kill "$pid"; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
set -- $(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                                     /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}')
wx=$1 wy=$2 ww=$3 wh=$4
# The visible page's top-left corner, found on the screen below the toolbar from a point of empty
# page left of the rectangles (which start 100 points in); the rubber band starts just inside
# it, on empty page, and ends near the window's bottom-right corner.
xwd -root -silent >"$work/before.xwd"
corner=$(python3 "$(dirname "$0")/screen-probe" "$work/before.xwd" page-origin $((wx + 40)) $((wy + 200))) ||
    fail "no page on the screen"
set -- ${corner:-$wx $wy}
xdotool mousemove $(($1 + 6)) $(($2 + 6)) mousedown 1
steps=1
while [ "$steps" -le 8 ]; do
    xdotool mousemove $(($1 + 6 + (wx + ww - 30 - $1) * steps / 8)) $(($2 + 6 + (wy + wh - 30 - $2) * steps / 8))
    settle
    steps=$((steps + 1))
done
xdotool mouseup 1
settle
xdotool key --clearmodifiers ctrl+c
settle

kinds=$(xclip -selection clipboard -t TARGETS -o 2>/dev/null)
for kind in application/x-velloran-copy application/pdf image/tiff image/png; do
    echo "$kinds" | grep -qx "$kind" || fail "the clipboard does not offer $kind (it offers: $(echo $kinds))"
done
xclip -selection clipboard -t image/png -o >"$work/copy.png" 2>"$work/xclip-err" || fail "xclip read no PNG"
size=$(identify -format '%w %h' "$work/copy.png" 2>/dev/null)
# The rectangles cover (100, 100) to (360, 280); their outline adds half its width all round.
set -- $size
if [ $# -ne 2 ] || [ "$1" -lt 260 ] || [ "$1" -gt 264 ] || [ "$2" -lt 180 ] || [ "$2" -gt 184 ]; then
    fail "the picture is ${size:-unreadable}, not the rectangles' 260 x 180 points"
else
    # Opacity at the first rectangle's top edge, and where neither rectangle lies (top right).
    edge=$(convert "$work/copy.png" -format '%[fx:p{100,0}.a]' info: 2>/dev/null)
    clear=$(convert "$work/copy.png" -format '%[fx:p{240,10}.a]' info: 2>/dev/null)
    python3 -c "import sys; sys.exit(0 if float('${edge:-0}') > 0.5 else 1)" || fail "nothing drawn at the top edge (alpha ${edge:-none})"
    python3 -c "import sys; sys.exit(0 if float('${clear:-1}') < 0.1 else 1)" || fail "the empty corner is drawn on (alpha ${clear:-none})"
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/err"
    exit 1
fi
rm -rf "$work"
echo "clipboard copy read by another process: ok"
