#!/bin/sh
# What a conversion or a thumbnail of a small drawing loads: none of the window's own libraries
# (widgets, printing, the automation server), and no fontconfig configuration while no text is laid out (Qt's
# font database used to read it as the application object went, only to let it go). A drawing
# with text reads the configuration once. The program still becomes the window program for the
# runs that need one (the X11 tests open its windows). Nor do they load the libraries opened at
# their first use (libtiff, qpdf's module, hunspell); a TIFF run opens libtiff, and where libtiff
# cannot be opened, TIFF pictures are refused, saying why, and nothing is written. With a drawing
# whose pattern is a TIFF picture as the second argument, its thumbnail opens the TIFF plug-in
# alone among Qt's image plug-ins.
set -u
program="$1"
. "$(dirname "$0")/converter-rig.sh"
printf '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><text x="10" y="50" font-family="DejaVu Sans" font-size="20">Hello</text></svg>\n' >"$work/text.svg"

# The libraries the dynamic loader opened, one file name a line.
loaded() {
    LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*\[0\];.*/\1/p; s/.*file=\([^ ]*\) \[0\];.*/\1/p' | sort -u
}
# How many times fontconfig read its configuration.
configurations() {
    FC_DEBUG=1024 "$@" 2>&1 | grep -c 'Loading config file from .*/fonts\.conf$'
}

for run in "-C -t png -o $work/out $work/rect.svg" "-C -t pdf -o $work/out $work/rect.svg" \
           "--thumbnail 64 $work/rect.svg $work/thumb.png"; do
    # shellcheck disable=SC2086
    libraries=$(loaded "$program" $run)
    echo "$libraries" | grep -q 'libQt6Gui' || fail "velloran $run: the loader's report names no Qt library: $libraries"
    # Nor Qt's image format plug-ins, which its image writer opens one by one (libtiff, libwebp
    # and libmng behind them) to ask whether one would rather write a PNG: the thumbnail's PNG
    # is written through libpng as the conversions' are.
    for window in libQt6Widgets libQt6PrintSupport libmicrohttpd libqpdf libgnutls libhunspell velloran-pdfreader libtiff imageformats; do
        echo "$libraries" | grep -q "$window" && fail "velloran $run loads $window"
    done
    # shellcheck disable=SC2086
    count=$(configurations "$program" $run)
    [ "$count" -eq 0 ] || fail "velloran $run read fontconfig's configuration $count times without text"
done
# A drawing whose pattern is a TIFF picture: its thumbnail opens the TIFF plug-in alone, not every
# image plug-in installed to ask each whether it reads the picture.
if [ -n "${2:-}" ]; then
    plugins=$(loaded "$program" --thumbnail 64 "$2" "$work/pattern.png" | grep imageformats)
    others=$(echo "$plugins" | grep -v 'libqtiff' | grep .)
    [ -z "$others" ] || fail "the thumbnail of a TIFF pattern loads other image plug-ins: $(echo $others)"
    [ -s "$work/pattern.png" ] || fail "no thumbnail of the pattern written"
fi
[ -s "$work/out/rect.png" ] || fail "no PNG written"
[ -s "$work/out/rect.pdf" ] || fail "no PDF written"
[ -s "$work/thumb.png" ] || fail "no thumbnail written"

# A PDF's pages are drawn by the PDF page worker, which reads no configuration for a page without
# text either, not even as it ends.
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >> endobj\n4 0 obj << /Length 26 >> stream\n1 0 0 rg 10 10 50 50 re f\nendstream endobj\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' >"$work/page.pdf"
count=$(configurations "$program" -C -t png -o "$work/out" "$work/page.pdf")
[ "$count" -eq 0 ] || fail "-t png of a PDF without text read fontconfig's configuration $count times"
[ -s "$work/out/page.png" ] || fail "no PNG of the PDF written"
# And it is one Qt program, not two: the pages are drawn in the process that converts (a child of
# the program, which runs the conversion again through the page worker only if that child dies).
# The loader's report names each process that loads Qt's platform plug-in.
qt=$(LD_DEBUG=files "$program" -C -t png -o "$work/out" "$work/page.pdf" 2>&1 >/dev/null \
    | sed -n 's/^ *\([0-9]*\):.*file=[^ ]*libqoffscreen\.so .*/\1/p' | sort -u | wc -l)
[ "$qt" -eq 1 ] || fail "-t png of a PDF started $qt Qt applications"

# A drawing with text reads the configuration once, whatever the output.
for type in png dxf; do
    count=$(configurations "$program" -C -t "$type" -o "$work/out" "$work/text.svg")
    [ "$count" -eq 1 ] || fail "-t $type of a text read fontconfig's configuration $count times"
done
[ -s "$work/out/text.png" ] || fail "no PNG of the text written"

# A PDF taken apart reads its fonts ahead, as the application object starts, with the reading
# still reading the configuration once; one whose page cannot be read, or that is no PDF, fails
# and says so, and the run still ends.
content='BT /F1 20 Tf 10 50 Td (Hello) Tj ET'
printf '%%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >> endobj\n4 0 obj << /Length %d >> stream\n%s\nendstream endobj\n5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\ntrailer << /Root 1 0 R >>\n%%%%EOF\n' \
    "${#content}" "$content" >"$work/hello.pdf"
count=$(configurations "$program" -C -G -t vlojson -o "$work/out" "$work/hello.pdf")
[ "$count" -eq 1 ] || fail "-G of a PDF with text read fontconfig's configuration $count times"
grep -q '"String" : "Hello"' "$work/out/hello.vlojson" || fail "-G of a PDF with text lost its text"
printf 'not a PDF\n' >"$work/broken.pdf"
"$program" -C -G -t vlojson -o "$work/out" "$work/broken.pdf" >/dev/null 2>"$work/broken.err"
[ $? -eq 1 ] || fail "-G of a damaged PDF did not fail: $(cat "$work/broken.err")"
grep -q 'broken.pdf: not converted' "$work/broken.err" || fail "-G of a damaged PDF gave no line: $(cat "$work/broken.err")"

# A TIFF export opens libtiff, by the soname the loader reports.
tiff=$(loaded "$program" -C -t tiff -o "$work/out" "$work/rect.svg" | grep '^libtiff' | head -n 1)
[ -n "$tiff" ] || fail "-t tiff opened no libtiff"
[ -s "$work/out/rect.tiff" ] || [ -s "$work/out/rect.tif" ] || fail "no TIFF written"
# Where a file of that name that is no library comes first, libtiff cannot be opened: the export
# and a TIFF picture's conversion fail, naming it, and write nothing.
if [ -n "$tiff" ]; then
    mkdir -p "$work/broken" "$work/missing"
    echo "no library" >"$work/broken/$tiff"
    for input in "$work/out/rect.tif" "$work/out/rect.tiff"; do [ -s "$input" ] && cp "$input" "$work/picture.tif"; done
    LD_LIBRARY_PATH="$work/broken" "$program" -C -t tiff -o "$work/missing" "$work/rect.svg" >/dev/null 2>"$work/export.err"
    [ $? -eq 1 ] || fail "-t tiff without libtiff did not fail: $(cat "$work/export.err")"
    grep -q 'rect.svg: not converted' "$work/export.err" || fail "-t tiff without libtiff gave no line: $(cat "$work/export.err")"
    LD_LIBRARY_PATH="$work/broken" "$program" -C -t png -o "$work/missing" "$work/picture.tif" >/dev/null 2>"$work/picture.err"
    [ $? -eq 1 ] || fail "a TIFF picture read without libtiff did not fail: $(cat "$work/picture.err")"
    grep -q "TIFF pictures cannot be read.*$tiff" "$work/picture.err" \
        || fail "a TIFF picture read without libtiff does not say why: $(cat "$work/picture.err")"
    [ -z "$(ls -A "$work/missing")" ] || fail "runs without libtiff wrote $(ls "$work/missing")"
    # The same picture converts where libtiff opens.
    "$program" -C -t png -o "$work/out" "$work/picture.tif" 2>"$work/picture.err" || fail "the TIFF picture does not convert: $(cat "$work/picture.err")"
fi

[ "$failures" -eq 0 ] && echo "converter start: all checks passed"
exit "$failures"
