#!/bin/sh
# The export routes of the automation interface in the real program on the X11 platform (under
# xvfb-run): a drawing of two pages opened at launch is found in the list, its second page is
# downloaded as PNG at 300 dpi and its whole SVG, both read back by their tools, and the whole of
# the empty drawing as PNG is its two pages; an unknown format,
# a bad page and a bad token are refused, and nothing of the drawing changes.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/automation-rig.sh"

# Downloads into a file; prints the status.
download() {
    curl -s -o "$2" -D "$home/headers" -w '%{http_code}' -H "Authorization: Bearer ${3:-$token}" "$base$1"
}

"$program" "$fixture" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1
window_named "two-pages.vlojson" >/dev/null || fail "the fixture's window did not appear"

uuid=$(first_drawing_uuid)
[ -n "$uuid" ] || { fail "the list never named the fixture: $(api GET /v1/drawings)"; exit 1; }
pages=$(body_of "$(api GET "/v1/drawings/$uuid/pages")")
[ "$(json_field "$pages" '["pagesAcross"]')" = 2 ] || fail "the fixture has not two pages across: $pages"
width=$(json_field "$pages" '["pageSize"]["width"]')
height=$(json_field "$pages" '["pageSize"]["height"]')
expected=$(python3 -c 'import math, sys; print("%dx%d" % (math.ceil(300 * float(sys.argv[1]) / 72), math.ceil(300 * float(sys.argv[2]) / 72)))' "$width" "$height")

[ "$(download "/v1/drawings/$uuid/export/png?dpi=300&page=2" "$home/page2.png")" = 200 ] || fail "the page download failed"
grep -qi '^Content-Type: image/png' "$home/headers" || fail "the page is no PNG: $(cat "$home/headers")"
grep -qi '^Content-Disposition: attachment; filename="two-pages-page2.png"' "$home/headers" || fail "the page's name: $(cat "$home/headers")"
[ "$(identify -format '%wx%h' "$home/page2.png" 2>&1)" = "$expected" ] || fail "page 2 is $(identify -format '%wx%h' "$home/page2.png" 2>&1), not $expected"

# The drawing has no graphics, so no graphics' bounds: its whole PNG is its two pages, blank.
[ "$(download "/v1/drawings/$uuid/export/png?dpi=72" "$home/whole.png")" = 200 ] || fail "the whole drawing's PNG failed"
whole=$(python3 -c 'import sys; print("%dx%d" % (round(2 * float(sys.argv[1])), round(float(sys.argv[2]))))' "$width" "$height")
[ "$(identify -format '%wx%h' "$home/whole.png" 2>&1)" = "$whole" ] || fail "the whole drawing is $(identify -format '%wx%h' "$home/whole.png" 2>&1), not $whole"

[ "$(download "/v1/drawings/$uuid/export/svg" "$home/drawing.svg")" = 200 ] || fail "the SVG download failed"
xmllint --noout "$home/drawing.svg" || fail "xmllint refuses the SVG"

[ "$(download "/v1/drawings/$uuid/export/pdf" "$home/drawing.pdf")" = 200 ] || fail "the PDF download failed"
pdfinfo "$home/drawing.pdf" | grep -Eq '^Pages: +2$' || fail "the PDF has not two pages: $(pdfinfo "$home/drawing.pdf" 2>&1)"

status=$(download "/v1/drawings/$uuid/export/tiff" "$home/refused")
[ "$status" = 400 ] || fail "tiff answered $status"
grep -q "Unsupported export format; expected one of: native, svg, pdf, png, jpg" "$home/refused" || fail "tiff gave no plain page: $(cat "$home/refused")"
status=$(download "/v1/drawings/$uuid/export/png?page=3" "$home/refused")
[ "$status" = 422 ] || fail "a page past the end answered $status"
status=$(download "/v1/drawings/$uuid/export/png" "$home/refused" wrong-token)
[ "$status" = 401 ] || fail "a bad token answered $status"
status=$(download "/v1/drawings/00000000-0000-0000-0000-000000000000/export/png" "$home/refused")
[ "$status" = 404 ] || fail "an unknown drawing answered $status"

answer=$(api GET "/v1/drawings/$uuid/undo")
[ "$(json_field "$(body_of "$answer")" '["canUndo"]')" = False ] || fail "the exports left an undo step: $answer"

kill -TERM "$pid"
wait "$pid"
pid=
[ "$failures" -eq 0 ] && echo "automation exports: all checks passed"
exit "$failures"
