#!/bin/sh
# Quick keys in the real program on the X11 platform, driven by xdotool from a fresh home: the
# first launch puts the factory set on its letters, so "e" pressed over the drawing and a drag
# make an oval and "r" and a drag a rectangle, through the canvas's own choice of tools; then the
# Tools palette's line dropped on "q" in the Quick Keys window (Velloran > Quick Keys...) makes
# "q" and a drag a line. The saved drawing holds all three, and the settings hold the set under
# "QuickKeys", "Version 1".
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
settle
xdotool key e
settle
drag $((wx + 120)) $((wy + 140)) $((wx + 240)) $((wy + 220))
xdotool mousemove $((wx + 300)) $((wy + 300))
settle
xdotool key r
settle
drag $((wx + 280)) $((wy + 280)) $((wx + 380)) $((wy + 360))

# Velloran > Quick Keys... (the fourth item, after About, Settings... and Menu Keys...), then the
# Tools palette's line dragged onto "q", the keyboard's first key.
xdotool mousemove $((wx + 20)) $((wy + 8)) click 1
settle
xdotool key Down Down Down Down Return
if quick_keys=$(window_named "Quick Keys"); then
    set -- $(window_geometry "$quick_keys")
    drag $((px + (12 + 0 * 50 + 21) * pw / 116)) $((py + (12 + 7 * 50 + 21) * ph / 766)) $(($1 + 44)) $(($2 + 45))
    settle
else
    fail "Velloran > Quick Keys... shows no window"
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool mousemove $((wx + 150)) $((wy + 420))
settle
xdotool key q
settle
drag $((wx + 150)) $((wy + 420)) $((wx + 300)) $((wy + 440))
xdotool key ctrl+s
wait_until 20 grep -q CLVLine "$drawing"
kill -TERM "$pid"
wait "$pid"

grep -q '"CLVOval"' "$drawing" || fail "e and a drag made no oval"
grep -q '"CLVRectangle"' "$drawing" || fail "r and a drag made no rectangle"
grep -q '"CLVLine"' "$drawing" || fail "the line dropped on q in the Quick Keys window, q and a drag made no line"
grep -rqs "QuickKeysVersion" "$XDG_CONFIG_HOME" || fail "the settings hold no quick keys"
grep -rqs "Version 1" "$XDG_CONFIG_HOME" || fail "the stored quick keys name no version"
script_end "quick keys choose their tools over the drawing"
