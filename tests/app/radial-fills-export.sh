#!/bin/sh
# Converts the drawing of Spot, Conical, RectBurst and pattern fills as a user would, with the
# program's converter: to PNG (checked by its pixels), and to SVG, which xmllint reads, which names
# its radial gradient, bands and pattern, whose tile is embedded in it (the export options embed
# images unless the user turns that off), with no file beside it, and which rsvg-convert renders to
# the same picture.
set -u
program="$1"
drawing="$2"
probe="$(dirname "$0")/png-probe"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The factory export options, whatever the user running the tests has chosen.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t png -o "$work" "$drawing" >"$work/png.log" 2>&1 \
    || fail "the PNG conversion exited $? ($(cat "$work/png.log"))"
png="$work/radial-gradients.png"
if [ -f "$png" ]; then
    python3 "$probe" "$png" || fail "the PNG does not show the fills"
else
    fail "no PNG written"
fi

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t svg -o "$work" "$drawing" >"$work/svg.log" 2>&1 \
    || fail "the SVG conversion exited $? ($(cat "$work/svg.log"))"
svg="$work/radial-gradients.svg"
if [ -f "$svg" ]; then
    xmllint --noout "$svg" || fail "xmllint does not read the SVG"
    grep -q '<radialGradient' "$svg" || fail "the Spot fill is no radial gradient"
    grep -q 'id="vectorGradient_' "$svg" || fail "the Conical and RectBurst fills are not written as bands"
    grep -q '<pattern' "$svg" || fail "the pattern fill has no pattern definition"
    grep -q '<image id="ptrn_image_[^"]*"[^>]*xlink:href="data:image/png;base64,' "$svg" \
        || fail "the pattern tile is not embedded"
    files=$(ls "$work" | grep -c -v -e '^radial-gradients\.svg$' -e '^radial-gradients\.png$' -e '\.log$' -e '^home$')
    [ "$files" -eq 0 ] || fail "$files files beside the SVG: $(ls "$work")"
    if command -v rsvg-convert >/dev/null 2>&1; then
        (cd "$work" && rsvg-convert -o rendered.png radial-gradients.svg) || fail "rsvg-convert does not render the SVG"
        [ -f "$work/rendered.png" ] && { python3 "$probe" "$work/rendered.png" svg || fail "the rendered SVG does not show the fills"; }
    fi
else
    fail "no SVG written"
fi

[ "$failures" -eq 0 ] && echo "radial fills exported: PNG and SVG checked"
exit "$failures"
