#!/bin/sh
# A DXF file whose sixth line is 4,094 bytes long, named on the command line of the program on
# the X11 platform: the program shows the "DXF Parse Error" alert (found by its title), whose
# text names line 6 as too long; it opens no window for the file, and the file is left as it was.
# Run under xvfb-run with the program.
set -u
program="$1"
. "$(dirname "$0")/x11-driving.sh"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"
unset QT_QPA_PLATFORM

drawing="$work/plan.dxf"
python3 - "$drawing" <<'PY'
import sys
with open(sys.argv[1], "wb") as out:
    out.write(b"0\nSECTION\n2\nHEADER\n9\n" + b"x" * 4094 + b"\n0\nENDSEC\n0\nEOF\n")
PY
cp "$drawing" "$work/before.dxf"

"$program" -platform xcb "$drawing" >"$work/out" 2>"$work/err" &
pid=$!
alert=$(window_named "DXF Parse Error") || fail "no \"DXF Parse Error\" alert (windows: $(xwininfo -root -tree | grep -c velloran))"
grep -q "line number 6 too long" "$work/err" || fail "the alert does not name line 6 as too long: $(cat "$work/err")"
xdotool search --onlyvisible --name "^plan.dxf\$" >/dev/null 2>&1 && fail "a window shows the file that could not be read"
cmp -s "$drawing" "$work/before.dxf" || fail "the file changed"
# The alert closes with Return and the program goes on running.
if [ -n "$alert" ]; then
    # On a busy machine the alert may still be taking the focus when the first key comes, and
    # that key is lost: a second one goes once the alert has had a few seconds.
    for attempt in 1 2; do
        xdotool windowactivate --sync "$alert" key Return 2>/dev/null || xdotool key Return
        wait_until 3 window_gone "DXF Parse Error"
        xdotool search --onlyvisible --name "^DXF Parse Error\$" >/dev/null 2>&1 || break
    done
    xdotool search --onlyvisible --name "^DXF Parse Error\$" >/dev/null 2>&1 && fail "the alert stayed after Return"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid"
pid=
cmp -s "$drawing" "$work/before.dxf" || fail "the file changed after the program quit"

[ "$failures" -eq 0 ] && echo "DXF parse error under X11: all checks passed"
exit "$failures"
