#!/bin/sh
# Texts whose size is not a whole number of points keep their size through the converter: a line
# of 20 "M" in DejaVu Sans at 10.25, 10.5 and 10.75 points in an SVG converted to PDF is that size
# over 10 times the line at 10 points, within 0.1 %, measured by pdftotext's word boxes (they
# were laid out and drawn at the nearest whole point). Run with the program; exits 77 without
# pdftotext.
set -u
program="$1"
command -v pdftotext >/dev/null 2>&1 || { echo "pdftotext (poppler-utils) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

for size in 10 10.25 10.5 10.75; do
    printf '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="60"><text x="10" y="40" font-family="DejaVu Sans" font-size="%s">MMMMMMMMMMMMMMMMMMMM</text></svg>\n' \
        "$size" >"$work/line-$size.svg"
done
"$program" -C -t pdf -o "$work/pdf" "$work"/line-*.svg >"$work/pdf.log" 2>&1 || { echo "FAIL: no PDF: $(cat "$work/pdf.log")"; exit 1; }

# The width of the PDF's one word.
width() {
    pdftotext -bbox "$work/pdf/line-$1.pdf" - |
        sed -n 's/.*<word xMin="\([-0-9.]*\)" yMin="[-0-9.]*" xMax="\([-0-9.]*\)".*/\1 \2/p' | awk 'NR == 1 { print $2 - $1 }'
}
ten=$(width 10)
for size in 10.25 10.5 10.75; do
    measured=$(width "$size")
    if ! awk -v ten="$ten" -v w="$measured" -v s="$size" \
        'BEGIN { want = ten * s / 10; exit !(ten > 100 && w - want < want * 0.001 && want - w < want * 0.001) }'; then
        echo "FAIL: the line at $size points is $measured points long, $ten at 10 points"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo "ok: lines at fractional sizes are in proportion in the PDF"
