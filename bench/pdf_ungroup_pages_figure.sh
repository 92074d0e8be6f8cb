#!/bin/sh
# Ungroup PDF of a text-heavy PDF of many pages, a whole converter process (`velloran -C -G -t
# vlojson`: the PDF opened as its column of placed pages, each taken apart into editable
# graphics as Format > Images > Ungroup PDF takes it apart, and the drawing written), timed
# beside `pdftocairo -svg` of the same file (poppler reading every page and writing it as SVG)
# with /usr/bin/time -v. The goal: within 2 times pdftocairo's wall time.
#
#   bench/pdf_ungroup_pages_figure.sh VELLORAN WORK_DIR [PAGES]   (pages default to 100)
#
# The PDF is written here by Ghostscript (ps2pdf) from PostScript: each page 60 lines of about
# 95 characters in Times and Helvetica at 9 points, its standard fonts as Ghostscript embeds them.
set -eu
program=$1
work=$2
pages=${3:-100}
mkdir -p "$work/out"
pdf=$work/text-$pages.pdf
if [ ! -s "$pdf" ]; then
    python3 - "$work/text-$pages.ps" "$pages" <<'PY'
import sys
path, pages = sys.argv[1], int(sys.argv[2])
words = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt "
         "ut labore et dolore magna aliqua enim ad minim veniam quis nostrud exercitation").split()
with open(path, "w") as out:
    out.write("%!PS-Adobe-3.0\n<< /PageSize [612 792] >> setpagedevice\n")
    n = 0
    for page in range(pages):
        for line in range(60):
            font = "Times-Roman" if (line // 10) % 2 == 0 else "Helvetica"
            text = []
            while sum(len(w) + 1 for w in text) < 95:
                text.append(words[n % len(words)])
                n += 1
            out.write("/%s findfont 9 scalefont setfont 40 %d moveto (%s) show\n"
                      % (font, 750 - 12 * line, " ".join(text)))
        out.write("showpage\n")
PY
    ps2pdf -dNOSAFER "$work/text-$pages.ps" "$pdf"
fi

. "$(dirname "$0")/measure-process.sh"

measure "velloran -C -G -t vlojson ($pages pages)" "$program" -C -G -t vlojson -o "$work/out" "$pdf"
measure "pdftocairo -svg ($pages pages)" pdftocairo -svg "$pdf" "$work/out/text-$pages.svg"
