#!/bin/sh
# A DXF file's linear, angle and diameter dimensions in the pictures the program makes without a
# window: PNG and PDF conversions (the PDF rasterised by pdftoppm) and the thumbnail each show
# every dimension's line and text where the SVG conversion of the same file puts them. Run with
# the program, the fixture and dimension-pictures-check, and optionally the pictures to check
# (default "png pdf thumbnail").
set -u
program="$1"
drawing="$2"
check="$3"
pictures="${4:-png pdf thumbnail}"
wanted() {
    case " $pictures " in *" $1 "*) return 0 ;; esac
    return 1
}
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(basename "$drawing" .dxf)
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

"$program" -C -t svg -p 72 -o "$work" "$drawing" >"$work/svg.log" 2>&1 || { echo "FAIL: no SVG: $(cat "$work/svg.log")"; exit 1; }
svg="$work/$name.svg"

if wanted png; then
    "$program" -C -t png -o "$work" "$drawing" >"$work/png.log" 2>&1 || fail "no PNG: $(cat "$work/png.log")"
    [ -f "$work/$name.png" ] && { python3 "$check" "$work/$name.png" "$svg" || fail "the PNG"; }
fi

if wanted pdf; then
    "$program" -C -t pdf -o "$work" "$drawing" >"$work/pdf.log" 2>&1 || fail "no PDF: $(cat "$work/pdf.log")"
    if [ -f "$work/$name.pdf" ]; then
        pdftoppm -r 72 -singlefile "$work/$name.pdf" "$work/page" || fail "pdftoppm does not read the PDF"
        python3 "$check" "$work/page.ppm" "$svg" || fail "the PDF"
    fi
fi

if wanted thumbnail; then
    "$program" --thumbnail 256 "$drawing" "$work/thumbnail.png" >"$work/thumbnail.log" 2>&1 ||
        fail "no thumbnail: $(cat "$work/thumbnail.log")"
    [ -f "$work/thumbnail.png" ] && { python3 "$check" "$work/thumbnail.png" "$svg" || fail "the thumbnail"; }
fi

[ "$failures" -eq 0 ] && echo "DXF dimension pictures: every dimension drawn" || echo "DXF dimension pictures: $failures failed"
exit "$failures"
