#!/bin/sh
# Edit > Copy Text As through the real program on the X11 platform, as a user would: a drawing of
# two open paths is opened, both are selected with Ctrl+A, the Edit menu is opened with a click on
# the menu bar, its Copy Text As submenu with the pointer and "SVG Path Data" chosen with a click.
# xclip, a second process, then reads the clipboard's plain text: each path's SVG path data, one
# line each. Run under xvfb-run with the program and the drawing of two open paths.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

cp "$drawing" "$work/paths.vlojson"
"$program" -platform xcb "$work/paths.vlojson" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "paths.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2
xdotool key --clearmodifiers ctrl+a
settle
printf 'kept' | xclip -selection clipboard -i
settle

copy_text_as "$window" "$wx" "$wy" 2

text=$(xclip -selection clipboard -o 2>/dev/null)
expected=$(printf 'M100,100 L300,100\nM300,250 L300,100')
[ "$text" = "$expected" ] || fail "the clipboard holds [$text], not the two paths' SVG path data"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "Copy Text As, SVG path data, read by another process: ok"
