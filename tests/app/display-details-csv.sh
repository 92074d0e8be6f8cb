#!/bin/sh
# Converts a drawing whose display details show lengths in feet and inches to CSV with the
# program's converter, as a user would: the path's positions are written in feet and inches at
# the layer's quarter-inch scale (81 points across are 4 feet 6 inches, 144 down are 8 feet).
# A drawing whose display details are damaged still converts, in the factory decimals.
set -u
program="$1"
drawing="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t csv -o "$work" "$drawing" >"$work/csv.log" 2>&1 \
    || fail "the CSV conversion exited $? ($(cat "$work/csv.log"))"
csv=$(find "$work" -name '*.csv' | head -n 1)
[ -n "$csv" ] || { fail "no CSV written ($(cat "$work/csv.log"))"; exit "$failures"; }
grep -qF "\"4' 6.00\"\"\",\"8' 0\"\"\"" "$csv" || fail "the first point is not 4' 6.00\" across, 8' 0\" down: $(cat "$csv")"
grep -qF "\"12' 0\"\"\",\"8' 0\"\"\"" "$csv" || fail "the second point is not 12' 0\" across, 8' 0\" down: $(cat "$csv")"

# Damaged details: a precision far out of range and names nobody knows fall back, the drawing
# converts and its positions are feet (the scale's unit, with its mark) in decimals.
sed -e 's/"PrecisionDisplaySpec": "2"/"PrecisionDisplaySpec": "99999999999999999999"/' \
    -e 's/"FormDisplaySpec": "Feet-Inches"/"FormDisplaySpec": "Cubits"/' \
    -e 's/"InspectingSpecIndex": "0"/"InspectingSpecIndex": "77"/' "$drawing" >"$work/damaged.vlojson"
mkdir "$work/damaged"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t csv -o "$work/damaged" "$work/damaged.vlojson" \
    >"$work/damaged.log" 2>&1 || fail "the damaged drawing's conversion exited $? ($(cat "$work/damaged.log"))"
damaged=$(find "$work/damaged" -name '*.csv' | head -n 1)
[ -n "$damaged" ] && grep -qF "4.50',8.00'" "$damaged" \
    || fail "the damaged drawing does not write 4.50',8.00' (decimals, two past twelve): $(cat "$damaged" 2>/dev/null)"

[ "$failures" -eq 0 ] && echo "display details at work: CSV positions in feet and inches checked"
exit "$failures"
