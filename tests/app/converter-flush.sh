#!/bin/sh
# When a conversion waits for its output to reach the disk: never for a file new at its name (the
# input stays, the output can be made again), always before it replaces a file that stood there,
# a link included; whatever it writes is whole.
set -u
program="$1"
watch="$2"   # a preloaded library that reports each flush
. "$(dirname "$0")/converter-rig.sh"
skip_under_sanitizer
mkdir "$work/out"

# Each case: what stands at the output's name before the run, the output type, then the flushes.
for case in "nothing vlojson 0" "file vlojson 1" "nothing dxf 0" "file dxf 1" "nothing png 0" "link png 1" \
            "nothing vlodoc 0" "file vlodoc 1"; do
    set -- $case
    before=$1 type=$2 expected=$3
    output="$work/out/rect.$type"
    rm -f "$output" "$work/target"
    case "$before" in
    file) printf 'old\n' >"$output" ;;
    link) printf 'old\n' >"$work/target"; ln -s "$work/target" "$output" ;;
    esac
    LD_PRELOAD="$watch" "$program" -C -t "$type" -o "$work/out" "$work/rect.svg" >/dev/null 2>"$work/stderr"
    status=$?
    [ "$status" -eq 0 ] || fail "$before $type: exit status $status: $(cat "$work/stderr")"
    flushes=$(grep -c "flush-watch: flushed $work/out/" "$work/stderr")
    [ "$flushes" -eq "$expected" ] || fail "$before $type: $flushes flushes, expected $expected"
    [ -f "$output" ] && [ ! -L "$output" ] || fail "$before $type: no regular file written"
    [ "$(cat "$output" | head -c 3)" != "old" ] || fail "$before $type: the old contents stayed"
    [ "$before" != link ] || [ "$(cat "$work/target")" = "old" ] || fail "$before $type: the link's target was written"
done

[ "$failures" -eq 0 ] || exit 1
echo "converter flush: all cases passed"
