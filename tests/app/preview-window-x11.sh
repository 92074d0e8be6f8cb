#!/bin/sh
# `velloran --preview FILE` on an X display, under a window manager: the preview window opens
# showing the drawing's stored picture (red and blue) beside the facts column's fill, checked in a
# grab of the screen; Escape closes it, and Ctrl+W closes a second one.
# Arguments: the program, the drawing (tests/plugins/data/bitmap-preview.vlodoc).
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"
probe="$(dirname "$0")/screenprobe.py"
title="$(basename "$drawing") - Velloran Preview"

# The page painted: the picture's red and blue and the column's fill where the page puts them.
page_shown() {
    wait_until 20 page_painted "$@" && return 0
    echo "seen: picture $red and $blue, column $column"
    return 1
}
page_painted() {
    xwd -root -silent >"$work/grab.xwd"
    red=$(python3 "$probe" "$work/grab.xwd" pixel $(($1 + 50)) $(($2 + 50)))
    blue=$(python3 "$probe" "$work/grab.xwd" pixel $(($1 + 150)) $(($2 + 50)))
    column=$(python3 "$probe" "$work/grab.xwd" pixel $(($1 + 300)) $(($2 + 10)))
    [ "$red" = "255 0 0" ] && [ "$blue" = "0 0 255" ] && [ "$column" = "229 237 242" ]
}

# The program gone within 20 s.
closed() {
    wait_until 20 process_gone "$1" && wait "$1"
}

for key in Escape ctrl+w; do
    "$program" --preview "$drawing" >"$work/run.log" 2>&1 &
    pid=$!
    window=$(window_named "$title") || { fail "no window titled '$title'"; kill "$pid"; continue; }
    set -- $(window_geometry "$window")
    [ "$3" -ge 400 ] || fail "the window is $3 wide, narrower than the page"
    page_shown "$1" "$2" || fail "the window does not show the page"
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers "$key"
    closed "$pid" || { fail "$key does not close the preview"; kill "$pid"; }
done
script_end "preview window: the page shown, Escape and Ctrl+W close it"
