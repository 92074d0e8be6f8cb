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

# A display that is named but does not answer: the same one line naming it, exit 1, whether
# DISPLAY or -display names it. A number no test's virtual display takes.
absent=":4093"
for how in variable argument; do
    if [ "$how" = variable ]; then
        env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$absent" "$program" >"$out" 2>"$err"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -display "$absent" >"$out" 2>"$err"
    fi
    status=$?
    [ "$status" -eq 1 ] || fail "an unreachable display named by the $how exited $status, not 1"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "an unreachable display named by the $how printed more than one line"
    grep -q "^cannot open the display $absent: " "$err" || fail "the $how's unreachable display is not named"
    [ ! -s "$out" ] || fail "an unreachable display printed to stdout"
done

# Converting and thumbnails need no display, named or not.
if [ -n "${2:-}" ]; then
    folder=$(mktemp -d)
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$absent" "$program" -C -t vlojson -o "$folder" "$2" >"$out" 2>"$err"
    status=$?
    [ "$status" -eq 0 ] || fail "converting with an unreachable display exited $status"
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$absent" "$program" --thumbnail 64 "$2" "$folder/thumb.png" >"$out" 2>"$err"
    status=$?
    [ "$status" -ne 2 ] || fail "the thumbnail with an unreachable display failed"
    [ "$status" -eq 1 ] || [ -s "$folder/thumb.png" ] || fail "the thumbnail with an unreachable display wrote nothing"
    rm -rf "$folder"
fi

[ "$failures" -eq 0 ] && echo "without a display: all checks passed"
exit "$failures"
