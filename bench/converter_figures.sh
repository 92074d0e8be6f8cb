#!/bin/sh
# Times the converter (PNG, PDF and DXF) beside rsvg-convert on the synthetic drawings of mixed_drawing.py, a whole
# process each, with /usr/bin/time -v: wall time, processor time, peak memory and the size of
# what each wrote. Quote medians of several runs: one run on a busy machine says little.
#
#   bench/converter_figures.sh VELLORAN DRAWINGS_DIR [COUNT ...]   (counts default to 10000 100000)
#
# DRAWINGS_DIR holds mixed-COUNT.svg (made when missing); outputs go to DRAWINGS_DIR/out.
set -eu
program=$1
drawings=$2
shift 2
[ $# -gt 0 ] || set -- 10000 100000
here=$(dirname "$0")
out=$drawings/out
mkdir -p "$out"

measure() {
    # label, output file, command...
    label=$1 file=$2
    shift 2
    log=$out/time.log
    /usr/bin/time -v "$@" >/dev/null 2>"$log" || { echo "$label: failed"; cat "$log"; return 0; }
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
    user=$(sed -n 's/.*User time (seconds): //p' "$log")
    sys=$(sed -n 's/.*System time (seconds): //p' "$log")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    size=$(stat -c %s "$file")
    printf '%-28s wall %8s  user %7s  sys %6s  peak %6d MB  file %6d KB\n' "$label" "$wall" "$user" "$sys" \
        $((peak / 1024)) $((size / 1024))
}

for count in "$@"; do
    svg=$drawings/mixed-$count.svg
    [ -f "$svg" ] || python3 "$here/mixed_drawing.py" "$drawings" "$count"
    for type in png pdf; do
        measure "velloran $type $count" "$out/mixed-$count.$type" "$program" -C -t "$type" -o "$out" "$svg"
        measure "rsvg-convert $type $count" "$out/rsvg-$count.$type" rsvg-convert -f "$type" -o "$out/rsvg-$count.$type" "$svg"
    done
    # DXF has no second writer here to time beside ours.
    measure "velloran dxf $count" "$out/mixed-$count.dxf" "$program" -C -t dxf -o "$out" "$svg"
done
