#!/bin/sh
# Files read at launch that are no regular files: the settings store, the tool sets, the themes,
# the brush sets, the named dashes, a colour list and a menu library, each made a FIFO (whose
# open would wait for a writer for ever) and then a link to /dev/zero (whose read would grow
# until the program is killed). The drawing window shows each time, the program's processor time
# stays small, and at the quit the settings store is set aside as Velloran.plist.corrupt (the
# FIFO or the link itself) and a new one written. Run under xvfb-run, with the program.
set -u
program="$1"
. "$(dirname "$0")/x11-script.sh"

support="$XDG_DATA_HOME/velloran"
settings="$XDG_CONFIG_HOME/velloran/Velloran.plist"
launch_files="$settings $support/UserTools/Mine.plist $support/UserInterfaceTheme.plist $support/Brushes.plist
$support/BrushPaths.plist $support/Dashes.plist $support/Colors/Mine.clr $support/MyMenuUserLibs/Mine.vlodoclib"

# The processor time the process has used, in whole seconds (user and system).
cpu_seconds() {
    awk -v ticks="$(getconf CLK_TCK)" '{ print int(($14 + $15) / ticks) }' "/proc/$1/stat" 2>/dev/null
}

for kind in fifo zero; do
    rm -rf "$HOME"
    fresh_home "$work/home"
    for file in $launch_files; do
        mkdir -p "$(dirname "$file")"
        if [ "$kind" = fifo ]; then mkfifo "$file"; else ln -s /dev/zero "$file"; fi
    done
    "$program" -platform xcb >"$work/run.log" 2>&1 &
    pid=$!
    if ! window_named Untitled >/dev/null; then
        fail "$kind: no drawing window shows"
    fi
    seconds=$(cpu_seconds "$pid")
    [ "${seconds:-99}" -lt 5 ] || fail "$kind: the program spent ${seconds:-?} s of processor time at launch"
    kill -TERM "$pid"
    wait "$pid"
    [ -f "$settings" ] && [ ! -L "$settings" ] || fail "$kind: no new settings store was written at the quit"
    if [ "$kind" = fifo ]; then
        [ -p "$settings.corrupt" ] || fail "fifo: the FIFO was not set aside as Velloran.plist.corrupt"
    else
        [ "$(readlink "$settings.corrupt")" = /dev/zero ] || fail "zero: the link was not set aside as Velloran.plist.corrupt"
    fi
    grep -q "not a regular file" "$work/run.log" || fail "$kind: no notice names the settings store that was passed over"
done

script_end "every launch file that is no regular file passed over, the window shown"
