#!/bin/sh
# Palettes open where there is room, as a new user meets them under a window manager: Stellate,
# Mathematical and Charting from the View menu, Morph (Tools > Flip > Transform...), Free Transform,
# Brushes, Arrange (Format > Align > Arrange...) and the Settings window (Ctrl+,) opened one after
# another: no two of their frames overlap, none covers the Tools palette, each lies on the screen,
# and Settings is the active window in front of the drawing. Stellate moved aside, closed and
# opened again comes back where it was left; after a relaunch Settings opens in front again. Run
# under a virtual display with a window manager, with the program.
set -u
program="$1"
. "$(dirname "$0")/x11-script.sh"

# "X Y WIDTH HEIGHT" of a window's frame as the window manager draws it, title bar included: its
# inside grown by the frame extents the window manager gives it.
frame_geometry() {
    fg_extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
    set -- $(window_geometry "$1") ${fg_extents:-0 0 0 0}
    echo $(($1 - $5)) $(($2 - $7)) $(($3 + $5 + $6)) $(($4 + $7 + $8))
}
# Whether the window's frame stands where it stood at the last call: placed and no longer moving.
frame_held_still() {
    sw_now=$(frame_geometry "$1")
    [ "$sw_now" = "$sw_last" ] && return 0
    sw_last=$sw_now
    return 1
}
# The program's framed windows, front first: their titles, one a line.
stacked_titles() {
    xwininfo -root -tree | sed -n 's/^        0x[0-9a-f]* "\([^"]*\)": ("velloran".*/\1/p'
}
# Waits until the window of that title shows and the window manager has put it where it stays
# (two frame readings in a row agree); prints its id.
settled_window() {
    sw_id=$(window_named "$1") || return 1
    sw_last=
    wait_until 10 frame_held_still "$sw_id"
    echo "$sw_id"
}
# Opens the menu TITLE of the drawing window, walks DOWNS items down (the disabled ones are passed
# over), then each of the further keys given, and waits for the window named EXPECTED.
open_by_menu() {
    obm_title=$1 obm_downs=$2 obm_expected=$3
    shift 3
    obm_menu=$(open_menu_titled "$window" "$obm_title" $(xdotool search --onlyvisible --class velloran | grep -v "^$window\$"))
    [ -n "$obm_menu" ] || { fail "the $obm_title menu does not open"; return 1; }
    for obm_step in $(seq "$obm_downs"); do xdotool key Down; done
    for obm_key in "$@"; do
        xdotool key "$obm_key"
        # A submenu opens on Right: wait for it before walking on.
        [ "$obm_key" = Right ] && open_menu "$window" "$obm_menu" >/dev/null
    done
    xdotool key Return
    settled_window "$obm_expected" >/dev/null || { fail "$obm_title opens no $obm_expected window: $(stacked_titles | tr "\n" "|")"; return 1; }
}
# Whether the frames "X Y W H" given on standard input, one a line with its title after, overlap
# or leave the screen (1920 x 1200); prints each fault.
frame_faults() {
    python3 -c '
import sys
rows = [line.split(None, 4) for line in sys.stdin if line.strip()]
frames = [(t, int(x), int(y), int(w), int(h)) for x, y, w, h, t in rows]
for i, (a, ax, ay, aw, ah) in enumerate(frames):
    if ax < 0 or ay < 0 or ax + aw > 1920 or ay + ah > 1200:
        print("%s reaches off the screen (%d %d %d %d)" % (a, ax, ay, aw, ah))
    for b, bx, by, bw, bh in frames[i + 1:]:
        if ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah:
            print("%s (%d %d %d %d) overlaps %s (%d %d %d %d)" % (a, ax, ay, aw, ah, b, bx, by, bw, bh))
'
}

"$program" -platform xcb >"$work/run.log" 2>&1 &
pid=$!
window=$(window_named "Untitled") || { fail "no drawing window"; kill "$pid"; script_end ""; }
settled_window "Tools" >/dev/null || { fail "no Tools palette"; kill "$pid"; script_end ""; }

# The View menu: Tools, Selection Tools, Technical, Mathematical, Stellate, Charting.
open_by_menu View 5 Stellate
open_by_menu View 4 Mathematical
open_by_menu View 6 Charting
# Tools: Graphic Details, Rulers, Flip (its first item Transform...), Convert, Arrange, Free
# Transform (its first item Free Transform...), ..., Brushes the twenty-second item that answers.
open_by_menu Tools 3 Morph Right
open_by_menu Tools 6 "Free Transform" Right
open_by_menu Tools 22 Brushes
# Format: Layers, Grid, Align (its last item Arrange...).
open_by_menu Format 3 Arrange Right Up
# The frames of the windows titled on standard input that show, one a line with its title after.
shown_frames() {
    while read -r title; do
        id=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
        [ -n "$id" ] && echo "$(frame_geometry "$id") $title"
    done
}
palettes="Tools
Stellate
Mathematical
Charting
Morph
Free Transform
Brushes
Arrange"
echo "$palettes" | shown_frames >"$work/frames"
cat "$work/frames"
[ "$(wc -l <"$work/frames")" -eq 8 ] || fail "not every palette shows: $(cut -d' ' -f5- "$work/frames" | tr '\n' '|')"
frame_faults <"$work/frames" >"$work/faults"
[ -s "$work/faults" ] && fail "$(cat "$work/faults")"

# The Settings window closes the parameter palettes while it shows; it covers none of the tool
# palettes that stay.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+comma
settled_window "Settings" >/dev/null || fail "Ctrl+, opens no Settings window"
printf '%s\nSettings\n' "$palettes" | shown_frames >"$work/frames"
cat "$work/frames"
frame_faults <"$work/frames" >"$work/faults"
[ -s "$work/faults" ] && fail "$(cat "$work/faults")"

# Settings, opened last, is the active window and in front of the drawing.
settings=$(xdotool search --onlyvisible --name '^Settings$' | head -n 1)
[ "$(xdotool getactivewindow)" = "$settings" ] || fail "Settings is not the active window"
stacked_titles | awk '$0 == "Settings" && !seen {front = 1} $0 == "Untitled" {seen = 1} END {exit !front}' ||
    fail "Settings is behind the drawing: $(stacked_titles | tr '\n' '|')"
xdotool key --clearmodifiers ctrl+comma
wait_until 20 window_gone Settings || fail "Ctrl+, leaves the Settings window open"

# Stellate moved aside by the user, closed and opened again comes back where it was left. The
# parameter palettes the Settings window closed come back as it closes.
stellate=$(settled_window Stellate) || fail "Stellate does not come back once Settings closes"
xdotool windowmove "$stellate" 900 600
settled_window Stellate >/dev/null
moved_at=$(frame_geometry "$stellate")
menu=$(open_menu_titled "$window" View $(xdotool search --onlyvisible --class velloran | grep -v "^$window\$"))
xdotool key Down Down Down Down Down Return
wait_until 20 window_gone Stellate || fail "View > Stellate does not close the Stellate palette"
open_by_menu View 5 Stellate
again=$(frame_geometry "$(xdotool search --onlyvisible --name '^Stellate$' | head -n 1)")
echo "Stellate left at $moved_at, opened again at $again"
[ "$again" = "$moved_at" ] || fail "Stellate opened again at $again, not where it was left ($moved_at)"

# After a relaunch, Settings opens in front of the drawing again.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+q
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 30 program_ended || { fail "Ctrl+Q does not quit the program"; kill "$pid"; }
wait "$pid" 2>/dev/null
"$program" -platform xcb >"$work/run2.log" 2>&1 &
pid=$!
window=$(window_named "Untitled") || { fail "no drawing window after the relaunch"; kill "$pid"; script_end ""; }
settled_window "Tools" >/dev/null
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --clearmodifiers ctrl+comma
if settings=$(settled_window Settings); then
    echo "after the relaunch: $(stacked_titles | tr '\n' '|')"
    [ "$(xdotool getactivewindow)" = "$settings" ] || fail "after a relaunch Settings is not the active window"
    stacked_titles | awk '$0 == "Settings" && !seen {front = 1} $0 == "Untitled" {seen = 1} END {exit !front}' ||
        fail "after a relaunch Settings is behind the drawing"
else
    fail "after a relaunch Ctrl+, opens no Settings window"
fi

kill -TERM "$pid" 2>/dev/null
wait_until 20 process_gone "$pid" || { fail "SIGTERM does not end the program"; kill -9 "$pid"; }
wait "$pid" 2>/dev/null
script_end "palette room: passed"
