#!/bin/sh
# SVG open and save back as SVG of the mix with shared gradients: time, peak memory, file size and
# the definitions written, for each program given, in turn, pinned to the same processors.
#
#   bench/svg_definitions_figure.sh OUT_DIR PROGRAM [PROGRAM ...]
#
# writes OUT_DIR/mixed-COUNT-shared1000.svg (10,000 and 100,000 elements, 1,000 gradients) once,
# then converts each with `PROGRAM -C -t svg -I svg` and counts what the output defines.
set -eu
out=$1
shift
cpus=${CPUS:-12-13}
here=$(dirname "$0")
mkdir -p "$out"
for count in 10000 100000; do
    [ -f "$out/mixed-$count-shared1000.svg" ] || python3 "$here/mixed_drawing.py" "$out" "$count" --shared-gradients 1000
done
for count in 10000 100000; do
    input="$out/mixed-$count-shared1000.svg"
    for program in "$@"; do
        written="$out/written-$(basename "$program")-$count.svg"
        /usr/bin/time -o "$out/time.txt" -f "%e %M" taskset -c "$cpus" "$program" -C -t svg -I svg <"$input" >"$written" 2>/dev/null
        read -r seconds kilobytes <"$out/time.txt"
        echo "$(basename "$program") $count: ${seconds} s, $((kilobytes / 1024)) MB, file $(stat -c %s "$written") bytes," \
            "linear $(grep -c '<linearGradient id="linearGradient_' "$written" || true)," \
            "radial $(grep -c '<radialGradient' "$written" || true)," \
            "stop lists $(grep -c 'id="linearStops_' "$written" || true)," \
            "groups $(grep -c '<g' "$written" || true)"
    done
done
