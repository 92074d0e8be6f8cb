#!/bin/sh
# Runs a command on the X display with a window manager that frames and places windows, as a
# desktop does: openbox is started on the display first and stopped after the command. Fails
# when no window manager comes up. Run under xvfb-run: with-window-manager.sh COMMAND ARGS...
set -u
work=$(mktemp -d)
# Openbox's own settings and log stay out of the user's home.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
. "$(dirname "$0")/waits.sh"
manager_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
manager_up_or_gone() {
    manager_up || process_gone "$manager"
}
if ! wait_until 20 manager_up_or_gone || ! manager_up; then
    echo "FAIL: no window manager on the display"
    cat "$work/openbox.log"
    kill "$manager" 2>/dev/null
    rm -rf "$work"
    exit 1
fi
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
rm -rf "$work"
exit "$status"
