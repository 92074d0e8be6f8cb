#!/bin/sh
# How a conversion ends once its outputs are written: at once, without the libraries' destructors
# and exit handlers, its outputs, report and exit status whole; and as usual, destructors and
# all, while a tool that puts its own allocator before the C library's (a leak tracer, a
# sanitizer) watches the process and reports as it ends.
set -u
program="$1"
ends="$2"           # a preloaded library that reports the destructors' run
watched_ends="$3"   # the same with allocation functions of its own
# A sanitizer's runtime must come first among the libraries and puts its allocator before the C
# library's: the preloads cannot stand before it, and its own watch keeps the usual end.
. "$(dirname "$0")/converter-rig.sh"
skip_under_sanitizer
printf 'not a drawing\n' >"$work/broken.svg"

# Each case: the preload, then whether the destructors run.
for case in "$ends no" "$watched_ends yes"; do
    set -- $case
    preload=$1 destructors=$2
    rm -rf "$work/out"
    # A refused input beside a converted one: the refusal's line and the exit status 1 arrive,
    # and so does the -v report, written to standard error before the end.
    LD_PRELOAD="$preload" "$program" -C -v -t vlojson -o "$work/out" "$work/rect.svg" "$work/broken.svg" \
        >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ "$status" -eq 1 ] || fail "$(basename "$preload"): exit status $status, not 1"
    grep -q 'broken.svg: not converted, nothing written' "$work/stderr" || fail "$(basename "$preload"): no refusal line: $(cat "$work/stderr")"
    grep -q 'Output file written: ' "$work/stderr" || fail "$(basename "$preload"): no report of the file written"
    grep -q '"AAAA_CLVDocumentVersion"' "$work/out/rect.vlojson" 2>/dev/null || fail "$(basename "$preload"): no drawing written"
    ran=no
    grep -q 'end-watch: destructors ran' "$work/stderr" && ran=yes
    [ "$ran" = "$destructors" ] || fail "$(basename "$preload"): destructors ran: $ran, expected $destructors"
    # Standard input converted to standard output arrives whole too.
    LD_PRELOAD="$preload" "$program" -C -t svg -I svg <"$work/rect.svg" >"$work/stdout" 2>/dev/null
    tail -c 20 "$work/stdout" | grep -q '</svg>' || fail "$(basename "$preload"): the SVG on standard output is cut short"
done

[ "$failures" -eq 0 ] || exit 1
echo "converter end: all cases passed"
