#!/bin/sh
# Writes the PDFs of this folder's agreement table from their SVG sources with rsvg-convert
# (cairo's PDF writer), so that the placed pages are files the program did not write.
set -e
cd "$(dirname "$0")"
for svg in *.svg; do
    rsvg-convert -f pdf -o "${svg%.svg}.pdf" "$svg"
done
