#!/bin/sh
# The developer accent export as the shipped program runs it: on a private session bus with a
# stand-in settings portal (dark scheme, a green accent), then again with a pink accent (the file
# keeps both), and without any bus (the palette's highlight gives the accent; light scheme).
set -u
program="$1"
portal="$2"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
unset DISPLAY WAYLAND_DISPLAY

with_portal() {
    dbus-run-session -- sh -c '
        . "$6"
        "$1" "$2" "$3" > "$5/portal.out" 2>&1 &
        fake=$!
        wait_until 10 grep -q ready "$5/portal.out"
        "$4" --developer-export accent --out "$5/out"
        status=$?
        kill "$fake"
        exit "$status"' sh "$portal" "$1" "$2" "$program" "$home" "$(cd "$(dirname "$0")" && pwd)/waits.sh"
}
tables() {
    python3 -c 'import json, sys; print(" ".join(t["TableName"] for t in json.load(open(sys.argv[1]))["ColorTables"]))' "$home/out/json83_ColorTablesAccents_COLORS.bin"
}

with_portal 1 0.2,0.7,0.2 >"$home/run.log" 2>&1 || fail "the export on the portal's bus failed: $(cat "$home/run.log")"
[ "$(tables)" = "System_Dark_Green" ] || fail "with the portal's dark green: $(tables)"
with_portal 1 0.9,0.3,0.6 >"$home/run.log" 2>&1 || fail "the second export failed: $(cat "$home/run.log")"
[ "$(tables)" = "System_Dark_Green System_Dark_Pink" ] || fail "the second accent did not join the first: $(tables)"

rm -rf "$home/out"
env -u DBUS_SESSION_BUS_ADDRESS "$program" --developer-export accent --out "$home/out" >"$home/run.log" 2>&1 || fail "the export without a bus failed: $(cat "$home/run.log")"
case "$(tables)" in
System_Light_*) ;;
*) fail "without a portal: $(tables)" ;;
esac

[ "$failures" -eq 0 ] && echo "developer accent: all checks passed"
exit "$failures"
