#!/bin/sh
# Text along a path past the 20,000 characters laid out glyph by glyph, in the real program: a
# drawing whose curve carries 20,005 characters of contour text opens on the X11 platform, and
# its window shows the notice that the text is not drawn whole; the converter, which has no
# window, says it on its diagnostic output and still converts. Run under xvfb-run with the
# program and the drawing of a curve with contour text (annotated-path.vlojson).
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

source="$work/long-text.vlojson"
python3 - "$drawing" "$source" <<'PY' || fail "the drawing holds no text to lengthen"
import sys
raw = open(sys.argv[1], encoding="utf-8").read()
short = '"String": "Hello along the whole curve"'
if short not in raw:
    sys.exit(1)
open(sys.argv[2], "w", encoding="utf-8").write(raw.replace(short, '"String": "%s"' % ("i" * 20005)))
PY

if open_beside_palette "$source"; then
    window_named "Some text along a path is not drawn whole." >/dev/null ||
        fail "the drawing's window shows no notice of the text it does not draw"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

"$program" -C -t png -o "$work/png" "$source" >"$work/convert.log" 2>&1 || fail "the converter stops: $(cat "$work/convert.log")"
[ -f "$work/png/long-text.png" ] || fail "no PNG of the drawing"
grep -q "laid out for its first 20000 characters; the other 5 are kept" "$work/convert.log" ||
    fail "the converter does not say the text is cut: $(cat "$work/convert.log")"

script_end "annotation long text: told in the window and by the converter"
