#!/bin/sh
# A drawing opened and closed thirty times in the real program, under a window manager, as a user
# does it: opened (through the automation interface, which shows its window), its window made
# active and closed with Ctrl+W. Once the closed windows have been let go, the program's resident
# memory is less than 50 MB above what it was after the first close: closing gives back the
# drawing, its window and what its palettes kept of it.
# Run under with-display.sh and with-window-manager.sh with the program and a drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/automation-rig.sh"
cp "$drawing" "$home/plan.vlojson"
chmod 600 "$home/plan.vlojson"

"$program" -platform xcb >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1
resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$pid/status"; }
resident_below() { [ "$(resident_kb)" -lt "$1" ]; }

cycle=0
first=
while [ "$cycle" -lt 30 ]; do
    answer=$(api POST /v1/drawings --data-binary "{\"path\": \"$home/plan.vlojson\"}")
    window=$(window_named "plan.vlojson") || { fail "opening $cycle shows no window: $answer"; break; }
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key --clearmodifiers ctrl+w
    wait_until 10 window_gone plan.vlojson || { fail "Ctrl+W leaves the drawing's window open"; break; }
    cycle=$((cycle + 1))
    if [ "$cycle" = 1 ]; then
        # The first drawing let go of (its memory given back, up to 10 s after the close): the
        # program as it stands with everything a drawing brings loaded once.
        closed=$(resident_kb)
        wait_until 10 resident_below $((closed - 5 * 1024)) || true
        first=$(resident_kb)
    fi
done

# The last windows are let go a few seconds after their close: waited for, up to a minute.
if [ -n "$first" ]; then
    limit=$((first + 50 * 1024))
    wait_until 60 resident_below "$limit" || true
    now=$(resident_kb)
    echo "resident memory after the first close ${first} kB, after thirty ${now} kB"
    [ "$now" -lt "$limit" ] || fail "thirty drawings opened and closed keep $(((now - first) / 1024)) MB"
fi
kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "closing releases drawings: all checks passed"
exit "$failures"
