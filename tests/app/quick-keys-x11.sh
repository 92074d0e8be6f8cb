#!/bin/sh
# Quick keys in the real program on the X11 platform, driven by xdotool from a fresh home: the
# first launch puts the factory set on its letters, so "e" pressed over the drawing and a drag
# make an oval and "r" and a drag a rectangle, through the canvas's own choice of tools. The
# saved drawing holds both, and the settings hold the set under "QuickKeys", "Version 1".
# Run under xvfb-run and a window manager (with-window-manager.sh) with the program and an empty
# drawing.
set -u
program="$1"
empty_drawing="$2"
. "$(dirname "$0")/x11-script.sh"

drawing="$work/drawing.vlojson"
cp "$empty_drawing" "$drawing"
open_beside_palette "$drawing" || exit 1

xdotool mousemove $((wx + 200)) $((wy + 200))
sleep 0.3
xdotool key e
sleep 0.4
drag $((wx + 120)) $((wy + 140)) $((wx + 240)) $((wy + 220))
xdotool mousemove $((wx + 300)) $((wy + 300))
sleep 0.3
xdotool key r
sleep 0.4
drag $((wx + 280)) $((wy + 280)) $((wx + 380)) $((wy + 360))
xdotool key ctrl+s
tries=0
while [ "$tries" -lt 50 ] && ! grep -q CLVRectangle "$drawing"; do sleep 0.2; tries=$((tries + 1)); done
kill -TERM "$pid"
wait "$pid"

grep -q '"CLVOval"' "$drawing" || fail "e and a drag made no oval"
grep -q '"CLVRectangle"' "$drawing" || fail "r and a drag made no rectangle"
grep -rqs "QuickKeysVersion" "$XDG_CONFIG_HOME" || fail "the settings hold no quick keys"
grep -rqs "Version 1" "$XDG_CONFIG_HOME" || fail "the stored quick keys name no version"
script_end "quick keys choose their tools over the drawing"
