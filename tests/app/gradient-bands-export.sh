#!/bin/sh
# Band fills whose SVG form is bands (Horizontal with a raised start and a Quadratic run, Shade
# with a raised start and a lowered finish, Conical on a wide box, Contour - and RadialBlend),
# converted as a user would with the program's converter to PNG and to SVG: rsvg-convert's
# rendering of the SVG lies over the PNG pixel for pixel, but for the antialiased edges.
set -u
program="$1"
drawing="$2"
compare="$(dirname "$0")/png-compare"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

command -v rsvg-convert >/dev/null 2>&1 || { echo "rsvg-convert (librsvg2-bin) is not installed"; exit 77; }
for type in png svg; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t "$type" -o "$work" "$drawing" >"$work/$type.log" 2>&1 \
        || fail "the $type conversion exited $? ($(cat "$work/$type.log"))"
done
png="$work/gradient-bands.png"
svg="$work/gradient-bands.svg"
[ -f "$png" ] || fail "no PNG written"
[ -f "$svg" ] || fail "no SVG written"
if [ -f "$png" ] && [ -f "$svg" ]; then
    grep -q 'id="gradientVectors_' "$svg" || fail "the fills are not written as bands"
    rsvg-convert -o "$work/rendered.png" "$svg" || fail "rsvg-convert does not render the SVG"
    [ -f "$work/rendered.png" ] && { python3 "$compare" "$png" "$work/rendered.png" 40 1 || fail "the SVG's bands are not the drawn ones"; }
fi

[ "$failures" -eq 0 ] && echo "gradient bands exported: the SVG shows the drawn bands"
exit "$failures"
