#!/bin/sh
# A DXF plan cut short (tests/formats/data/dxf/plan.dxf to its first 6,000 lines, through some of
# its entities), named on the command line of the program on the X11 platform: its window shows
# what was read, and a notice over it names the file and the line it ends at; the file is left as
# it was. Run under xvfb-run with the program and the plan.
set -u
program="$1"
plan="$2"
. "$(dirname "$0")/x11-driving.sh"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"
unset QT_QPA_PLATFORM

drawing="$work/cut.dxf"
head -n 6000 "$plan" >"$drawing"
cp "$drawing" "$work/before.dxf"

"$program" -platform xcb "$drawing" >"$work/out" 2>"$work/err" &
pid=$!
window_named "cut.dxf" >/dev/null || fail "no window shows what was read of the file"
notice=
notice_shown() {
    notice=$(xdotool search --onlyvisible --name "cut.dxf.*ends at line 6000" 2>/dev/null | head -n 1)
    [ -n "$notice" ]
}
wait_until 20 notice_shown
[ -n "$notice" ] || fail "no notice names the file and the line it ends at (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid"
pid=
cmp -s "$drawing" "$work/before.dxf" || fail "the file changed"

[ "$failures" -eq 0 ] && echo "DXF cut short under X11: all checks passed"
exit "$failures"
