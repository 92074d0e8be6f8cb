#!/bin/sh
# Times `velloran -C -t png` of SVG drawings of 1,500 one-line texts in DejaVu Sans, a whole process
# each, with /usr/bin/time: each text at its own fractional size (10.01, 10.02, ... 25.00 points),
# all at one fractional size (10.01), all at one whole size (10) and at 16 whole sizes (10 to 25).
# Goal: fractional sizes cost about what whole ones cost. Prints the minimum of the runs' wall
# and user times for each drawing.
#
#   bench/fractional_text_png_figure.sh VELLORAN WORK_DIR [RUNS]   (runs default to 5)
set -eu
program=$1
work=$2
runs=${3:-5}
mkdir -p "$work/out"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def write(name, size_of):
    texts = []
    for i in range(1500):
        x, y = 10 + (i % 30) * 62, 20 + (i // 30) * 30
        texts.append(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size_of(i)}">Text {i}</text>')
    with open(f"{work}/{name}.svg", "w") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="1900" height="1530">\n')
        out.write("\n".join(texts) + "\n</svg>\n")
write("texts-distinct-fractional", lambda i: f"{10 + (i + 1) / 100:.2f}")
write("texts-one-fractional", lambda i: "10.01")
write("texts-one-whole", lambda i: "10")
write("texts-whole-sizes", lambda i: str(10 + i % 16))
PY
for drawing in texts-distinct-fractional texts-one-fractional texts-one-whole texts-whole-sizes; do
    best_wall=
    best_user=
    i=0
    while [ "$i" -lt "$runs" ]; do
        env -u DISPLAY /usr/bin/time -f "%e %U" -o "$work/time.log" "$program" -C -t png -o "$work/out" \
            "$work/$drawing.svg" >/dev/null 2>&1
        read -r wall user <"$work/time.log"
        best_wall=$(echo "$wall ${best_wall:-$wall}" | awk '{print ($1 < $2) ? $1 : $2}')
        best_user=$(echo "$user ${best_user:-$user}" | awk '{print ($1 < $2) ? $1 : $2}')
        i=$((i + 1))
    done
    printf '%-28s wall %5s s  user %5s s  (min of %d)\n' "$drawing" "$best_wall" "$best_user" "$runs"
done
