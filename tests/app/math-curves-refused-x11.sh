#!/bin/sh
# A drawing whose curve asks for 4,000,000,000 cubic segments: the converter refuses it with one
# line naming the file and writes nothing; named on the program's command line on the X11
# platform, the program shows the "Drawing Too Large to Open" alert, opens no window for it and
# leaves the file as it was. Run under xvfb-run with the program and the drawing.
set -u
program="$1"
huge="$2"
. "$(dirname "$0")/x11-driving.sh"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"

drawing="$work/segments.vlojson"
cp "$huge" "$drawing"
mkdir -p "$work/out"
if QT_QPA_PLATFORM=offscreen "$program" -C -t svg -o "$work/out" "$drawing" >"$work/cout" 2>"$work/cerr"; then
    fail "the converter converted the drawing"
fi
grep -q "segments.vlojson: not converted, nothing written: Drawing Too Large to Open" "$work/cerr" \
    || fail "the converter's refusal does not name the file: $(cat "$work/cerr")"
[ -z "$(ls "$work/out")" ] || fail "the converter wrote $(ls "$work/out")"

unset QT_QPA_PLATFORM
"$program" -platform xcb "$drawing" >"$work/out.log" 2>"$work/err.log" &
pid=$!
window_named "Drawing Too Large to Open" >/dev/null || fail "no \"Drawing Too Large to Open\" alert"
grep -q "Drawing Too Large to Open: $drawing" "$work/err.log" || fail "the alert does not name the file: $(cat "$work/err.log")"
xdotool search --onlyvisible --name "^segments.vlojson\$" >/dev/null 2>&1 && fail "a window shows the refused drawing"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
kill "$pid"
wait "$pid" 2>/dev/null
pid=
cmp -s "$drawing" "$huge" || fail "the file changed"

[ "$failures" -eq 0 ] && echo "math curves refused: all checks passed"
exit "$failures"
