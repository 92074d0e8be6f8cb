#!/bin/sh
# Runs a command on a virtual X display of its own, so that window tests run side by side:
# Xvfb takes a free display number itself and writes it to a descriptor once it accepts
# clients (-displayfd), which leaves no window between choosing a number and taking it, as
# xvfb-run -a has. The display stays up between clients (-noreset) and goes with the command.
#
#   with-display.sh [-s WIDTHxHEIGHT] COMMAND ARGS...
#
# -s gives the screen's size (1280x1024 unless given). A command that wants a window manager
# names with-window-manager.sh first.
set -u
screen=1280x1024
while [ $# -gt 0 ]; do
    case "$1" in
        -s) screen=$2; shift 2 ;;
        *) break ;;
    esac
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
finish() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$work"
}
child=
trap '[ -n "$child" ] && kill "$child" 2>/dev/null; finish; exit 143' TERM INT
# The number is written once the server listens; a server that dies first, or one that has not
# listened within two minutes of a loaded machine, fails the run.
. "$(dirname "$0")/waits.sh"
display_written() {
    grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null
}
display_written_or_server_gone() {
    display_written || process_gone "$server"
}
if ! wait_until 120 display_written_or_server_gone || ! display_written; then
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    finish
    exit 1
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
unset XAUTHORITY

# In the background, so that a stop from CTest ends the command and the server at once.
"$@" &
child=$!
wait "$child"
status=$?
finish
exit "$status"
