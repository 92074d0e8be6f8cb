#!/bin/sh
# The blurred shadow of text along a path on the canvas of the real program: the red curve's
# contour text gets a blue bitmap shadow 10 points to the right, once hard (blur 0) and once
# blurred by 4 points. On the screen the hard shadow has a core of full blue with a thin edge;
# the blurred one falls off over several pixels, its partly blue edge far wider and almost none
# of it full blue. Run under xvfb-run with the program, the drawing (annotated-path.vlojson),
# screen-probe and annotation-check.
set -u
program="$1"
drawing="$2"
probe="$3"
check="$4"
. "$(dirname "$0")/x11-script.sh"

shadow='{"ShadowAngle": "0", "ShadowBlurRadius": "BLUR", "ShadowColorString": {"BluePlus": "1", "ColorSpacePlus": "CLVsRgbColorSpace", "GreenPlus": "0", "OpacityPlus": "1", "RedPlus": "0"}, "ShadowHeight": "10", "ShadowMethod": "Bitmap", "ShadowOn": "YES"}'
# The full and the partly blue pixels of a grab about the curve of the page at OX OY.
shadow_pixels() {
    python3 - "$check" "$1" "$2" "$3" <<'PY'
import importlib.machinery, os, sys
heads = importlib.machinery.SourceFileLoader(
    "arrow_heads_check", os.path.join(os.path.dirname(sys.argv[1]), "arrow-heads-check")).load_module()
width, height, pixel = heads.read_image(sys.argv[2])
ox, oy = int(sys.argv[3]), int(sys.argv[4])
full = soft = 0
for y in range(oy + 60, min(height, oy + 260)):
    for x in range(ox + 60, min(width, ox + 380)):
        r, g, b = pixel(x, y)[:3]
        if b - r > 20 and b - g > 20:
            if r < 60 and g < 60:
                full += 1
            else:
                soft += 1
print(full, soft)
PY
}
# Whether a grab into GRAB shows the shadow's partly blue pixels about the page at $ox $oy; the
# counts in $counts.
shadow_shows() {
    xwd -root -silent >"$1"
    counts=$(shadow_pixels "$1" "$ox" "$oy")
    [ "${counts#* }" != 0 ]
}

for blur in 0 4; do
    source="$work/shadow-$blur.vlojson"
    text_shadow=$(echo "$shadow" | sed "s/BLUR/$blur/")
    sed "s/\"Text\": {\"String\": \"Hello along the whole curve\"}/\"Text\": {\"String\": \"Hello along the whole curve\", \"TextAttribute\": {\"Shadow\": $text_shadow}}, \"AnnotationShadow\": $text_shadow/" \
        "$drawing" >"$source"
    grep -q '"AnnotationShadow"' "$source" || fail "the fixture's text was not given a shadow"
    if open_beside_palette "$source"; then
        xwd -root -silent >"$work/page-$blur.xwd"
        corner=$(python3 "$probe" "$work/page-$blur.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
        set -- ${corner:-$wx $wy}
        ox=$1 oy=$2
        # Until the shadow shows.
        counts="0 0"
        wait_until 20 shadow_shows "$work/shadow-$blur.xwd"
        eval "counts_$blur=\"$counts\""
        kill "$pid"
        wait "$pid" 2>/dev/null
    fi
done
python3 - ${counts_0:-0 0} ${counts_4:-0 0} <<'PY' || fail "the canvas does not blur the text's shadow"
import sys
hard_full, hard_soft, full, soft = map(int, sys.argv[1:])
if hard_full < 100 or full * 10 > hard_full or soft < 2 * hard_soft:
    sys.exit(f"hard shadow {hard_full} full and {hard_soft} edge pixels, blurred {full} and {soft}")
PY

script_end "annotation shadow: blurred on the canvas"
