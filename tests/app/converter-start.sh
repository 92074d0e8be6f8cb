#!/bin/sh
# What a conversion or a thumbnail of a small drawing loads: none of the window's own libraries
# (widgets, printing, the automation server), and no fontconfig configuration while no text is laid out (Qt's
# font database used to read it as the application object went, only to let it go). A drawing
# with text reads the configuration once. The program still becomes the window program for the
# runs that need one (the X11 tests open its windows).
set -u
program="$1"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" HOME="$work"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="10" y="10" width="20" height="20" fill="red"/></svg>\n' >"$work/rect.svg"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><text x="10" y="50" font-family="DejaVu Sans" font-size="20">Hello</text></svg>\n' >"$work/text.svg"

# The libraries the dynamic loader opened, one file name a line.
loaded() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*\[0\];.*/\1/p; s/.*file=\([^ ]*\) \[0\];.*/\1/p' | sort -u
}
# How many times fontconfig read its configuration.
configurations() {
    FC_DEBUG=1024 "$@" 2>&1 | grep -c 'Loading config file from .*fonts\.conf$'
}

for run in "-C -t png -o $work/out $work/rect.svg" "-C -t pdf -o $work/out $work/rect.svg" \
           "--thumbnail 64 $work/rect.svg $work/thumb.png"; do
    # shellcheck disable=SC2086
    libraries=$(loaded "$program" $run)
    echo "$libraries" | grep -q 'libQt6Gui' || fail "velloran $run: the loader's report names no Qt library: $libraries"
    for window in libQt6Widgets libQt6PrintSupport libmicrohttpd; do
        echo "$libraries" | grep -q "$window" && fail "velloran $run loads $window"
    done
    # shellcheck disable=SC2086
    count=$(configurations "$program" $run)
    [ "$count" -eq 0 ] || fail "velloran $run read fontconfig's configuration $count times without text"
done
[ -s "$work/out/rect.png" ] || fail "no PNG written"
[ -s "$work/out/rect.pdf" ] || fail "no PDF written"
[ -s "$work/thumb.png" ] || fail "no thumbnail written"

# A drawing with text reads the configuration once, whatever the output.
for type in png dxf; do
    count=$(configurations "$program" -C -t "$type" -o "$work/out" "$work/text.svg")
    [ "$count" -ge 1 ] && [ "$count" -le 2 ] || fail "-t $type of a text read fontconfig's configuration $count times"
done
[ -s "$work/out/text.png" ] || fail "no PNG of the text written"

[ "$failures" -eq 0 ] && echo "converter start: all checks passed"
exit "$failures"
