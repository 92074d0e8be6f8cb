#!/bin/sh
# Writes the PDFs of this folder's agreement table from their sources, each by a program other
# than this one: the SVGs by rsvg-convert (cairo's PDF writer), the PostScript by Ghostscript
# (ps2pdf), and the Ghostscript files once more through pdftocairo -pdf (cairo writing what poppler
# read), so that one table holds both writers' shadings, functions and fonts.
set -e
cd "$(dirname "$0")"
for svg in *.svg; do
    rsvg-convert -f pdf -o "${svg%.svg}.pdf" "$svg"
done
for ps in *.ps; do
    ps2pdf -dNOSAFER -dPDFSETTINGS=/prepress -dAutoRotatePages=/None "$ps" "${ps%.ps}.pdf"
    pdftocairo -pdf "${ps%.ps}.pdf" "${ps%.ps}.cairo.pdf"
done
