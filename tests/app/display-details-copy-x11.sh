#!/bin/sh
# Edit > Copy Text As > Path Points through the real program on the X11 platform, as a user
# would, on a drawing whose display details show lengths in feet and inches at a quarter inch to
# the foot: the path's points, from 81 and 216 points across and 144 down, reach another process's
# clipboard as 4' 6.00" and 12' 0" across, 8' 0" down. Run under xvfb-run with the program and
# that drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

cp "$drawing" "$work/feet.vlojson"
"$program" -platform xcb "$work/feet.vlojson" >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "feet.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2
xdotool key --clearmodifiers ctrl+a
settle
printf 'kept' | xclip -selection clipboard -i
settle

copy_text_as "$window" "$wx" "$wy" 0

text=$(xclip -selection clipboard -o 2>/dev/null)
tab=$(printf '\t')
expected=$(printf '%s\n%s' "4' 6.00\"${tab}8' 0\"" "12' 0\"${tab}8' 0\"")
[ "$text" = "$expected" ] || fail "the clipboard holds [$text], not the points in feet and inches [$expected]"

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "Copy Text As, path points in the drawing's feet and inches, read by another process: ok"
