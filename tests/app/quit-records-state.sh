#!/bin/sh
# Runs the built program on the offscreen platform in a settings folder of its own and ends it
# with SIGTERM, then SIGINT: each run must exit 0 with the palette states recorded, and each
# launch must count one more than the last.
set -u
program="$1"
failures=0
. "$(dirname "$0")/waits.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen

launches() {
    # The count as stored: the decimal text on the line after the key "NLaunches".
    grep -a -r -h -A1 '<key>NLaunches</key>' "$XDG_CONFIG_HOME" 2>/dev/null |
        sed -n 's/.*<string>\([0-9]*\)<.*/\1/p' | head -n 1
}

# Waits until the program has taken over SIGTERM and SIGINT (bits 15 and 2 of the caught-signal
# mask in /proc), so that the signal tests its handler, however slowly the program starts.
wait_for_handlers() {
    wait_until 60 handlers_or_gone "$1" && handlers_caught "$1"
}
handlers_caught() {
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    [ -n "$caught" ] && [ $(( (0x$caught >> 14) & (0x$caught >> 1) & 1 )) -eq 1 ]
}
handlers_or_gone() {
    handlers_caught "$1" || process_gone "$1"
}

run_until() {
    signal="$1"
    "$program" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_for_handlers "$pid" || echo "FAIL: SIG$signal: the program ended before it watched the signal"
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: SIG$signal: exit status $status"; cat "$home/err"; failures=$((failures + 1)); }
    # "SoftSnap" is written only by the palette-state recording of the quit steps.
    grep -a -r -q '<key>SoftSnap</key>' "$XDG_CONFIG_HOME" 2>/dev/null ||
        { echo "FAIL: SIG$signal: no palette states recorded"; failures=$((failures + 1)); }
}

run_until TERM
first=$(launches)
run_until INT
second=$(launches)
[ -n "$first" ] && [ -n "$second" ] && [ "$second" -eq $((first + 1)) ] ||
    { echo "FAIL: launch counts '$first' then '$second'"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "quit: all checks passed"
exit "$failures"
