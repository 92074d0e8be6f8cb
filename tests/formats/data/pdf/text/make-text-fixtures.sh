#!/bin/sh
# Makes the PDF text fixtures from text-lines.svg: text-lines-rsvg.pdf by rsvg-convert (cairo's
# PDF: subset TrueType fonts as composite fonts with ToUnicode CMaps) and text-lines-own.pdf by
# the program's own PDF export (velloran -C -t pdf). Run with the velloran executable to use:
#   tests/formats/data/pdf/text/make-text-fixtures.sh build/velloran
# and commit what it writes. Both need DejaVu Sans (fonts-dejavu-core).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
velloran=${1:?the velloran executable}
rsvg-convert -f pdf -o "$here/text-lines-rsvg.pdf" "$here/text-lines.svg"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$velloran" -C -t pdf -o "$out" "$here/text-lines.svg"
cp "$out/text-lines.pdf" "$here/text-lines-own.pdf"
