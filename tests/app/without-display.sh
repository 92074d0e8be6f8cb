#!/bin/sh
# Runs the built program as on a machine without a display: no X or Wayland display and no Qt
# platform named (CTest names the offscreen platform for the test executables, so it is unset
# here too). --help and --version answer and exit 0; opening the window says in one line what is
# missing and exits 1, instead of Qt's abort.
set -u
program="$1"
failures=0
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"
}

fail() {
    echo "FAIL: $*"
    echo "--- stdout"; cat "$out"
    echo "--- stderr"; cat "$err"
    failures=$((failures + 1))
}

run --help
status=$?
[ "$status" -eq 0 ] || fail "--help exited $status"
head -n 1 "$out" | grep -q '^Usage: velloran' || fail "--help printed no usage"
grep -q -- '--version' "$out" || fail "the usage does not list --version"

run --version
status=$?
[ "$status" -eq 0 ] || fail "--version exited $status"
grep -q '^Velloran [0-9]' "$out" || fail "--version printed no version"

run
status=$?
[ "$status" -eq 1 ] || fail "starting the window exited $status, not 1"
expected="cannot open a display: set DISPLAY or WAYLAND_DISPLAY, or use the converter's -C mode"
[ "$(cat "$err")" = "$expected" ] || fail "starting the window did not print exactly the one line"
[ ! -s "$out" ] || fail "starting the window printed to stdout"

[ "$failures" -eq 0 ] && echo "without a display: all checks passed"
exit "$failures"
