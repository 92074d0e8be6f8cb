#!/bin/sh
# Runs the built program on the X11 platform under the virtual display that xvfb-run provides, in
# a settings folder of its own. Without arguments it opens one untitled drawing window; given a
# drawing on the command line it opens that drawing's window and no untitled one; the Tools palette
# shows beside it. About a second
# after each launch (longer on a loaded machine) the settings hold the launch count one higher; SIGTERM and SIGINT end each run
# with status 0 and the palette states recorded.
set -u
program="$1"
drawing="$2"
failures=0
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home"
unset QT_QPA_PLATFORM

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
. "$(dirname "$0")/waits.sh"

launches() {
    # The count as stored: the decimal text on the line after the key "NLaunches".
    grep -a -r -h -A1 '<key>NLaunches</key>' "$XDG_CONFIG_HOME" 2>/dev/null |
        sed -n 's/.*<string>\([0-9]*\)<.*/\1/p' | head -n 1
}

# The titles of the program's top-level windows.
window_titles() {
    xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)": ("velloran".*/\1/p'
}

# Whether a window has the title.
window_titled() {
    window_titles | grep -q -x -F "$1"
}
# Waits up to 20 s for a window with the title.
wait_for_window() {
    wait_until 20 window_titled "$1"
}

# The count is recorded about a second after launch, later on a loaded machine: waits up to 20 s.
wait_for_launch_count() {
    wait_until 20 launch_count_is "$1"
}
launch_count_is() {
    [ "$(launches)" = "$1" ]
}

run_with() {
    signal="$1" title="$2" expected_launches="$3"
    shift 3
    "$program" -platform xcb "$@" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_for_window "$title" || fail "launch $expected_launches: no window \"$title\" (windows: $(window_titles | tr '\n' ' '))"
    wait_for_launch_count "$expected_launches" || fail "launch $expected_launches: the stored launch count is '$(launches)'"
    # One drawing window, and the Tools palette, which the palette states show from the first launch.
    wait_for_window "Tools" || fail "launch $expected_launches: no Tools palette"
    titles=$(window_titles | grep -v -x -F "Tools")
    [ "$(printf '%s\n' "$titles" | grep -c .)" -eq 1 ] || fail "launch $expected_launches: windows $(printf '%s' "$titles" | tr '\n' ' ')"
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { fail "SIG$signal: exit status $status"; cat "$home/err"; }
    # "SoftSnap" is written only by the palette-state recording of the quit steps.
    grep -a -r -q '<key>SoftSnap</key>' "$XDG_CONFIG_HOME" 2>/dev/null || fail "SIG$signal: no palette states recorded"
}

run_with TERM "Untitled" 1
run_with INT "$(basename "$drawing")" 2 "$drawing"

[ "$failures" -eq 0 ] && echo "launch under X11: all checks passed"
exit "$failures"
