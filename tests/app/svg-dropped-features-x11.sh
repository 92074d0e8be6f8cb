#!/bin/sh
# An SVG drawing with values the reader does not know, opened in the real program on the X11
# platform as a user opens it: the drawing window opens (its red square shows once the notice is
# closed) and one notice names each feature left out; the converter with -v prints a line for
# each and still writes the PNG. Run under xvfb-run with the program.
set -u
program="$1"
. "$(dirname "$0")/x11-script.sh"

cat >"$work/unknown.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200">
  <rect x="40" y="40" width="120" height="120" fill="#ff0000" stroke="#000000" stroke-linejoin="sharp"/>
  <rect x="180" y="40" width="80" height="80" fill="#0000ff" filter="url(#none)"/>
</svg>
SVG

"$program" -platform xcb "$work/unknown.svg" >"$work/run.log" 2>&1 &
pid=$!
wait_until 20 grep -q "Some SVG features were not imported" "$work/run.log"
grep -q "Some SVG features were not imported: stroke-linejoin, filter" "$work/run.log" \
    || fail "no notice naming stroke-linejoin and filter: $(cat "$work/run.log")"
[ "$(grep -c "Some SVG features were not imported" "$work/run.log")" -eq 1 ] || fail "not exactly one notice"
# The notice is a modal box: Return closes it, and the drawing's window stays with the square.
xdotool key Return
settle
if window=$(window_named "unknown.svg"); then
    set -- $(window_geometry "$window")
    xwd -root -silent >"$work/screen.xwd"
    RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$work/screen.xwd" "$1" "$2" "$3" "$4" <<'PY' || fail "the red square is not in the drawing window"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("screen_probe", os.path.join(os.environ["RIG_DIR"], "screen-probe")).load_module()
width, height, pixel = probe.read_xwd(sys.argv[1])
x0, y0, w, h = (int(v) for v in sys.argv[2:6])
reds = sum(1 for y in range(max(0, y0), min(height, y0 + h), 2) for x in range(max(0, x0), min(width, x0 + w), 2)
           if pixel(x, y)[0] > 200 and pixel(x, y)[1] < 60 and pixel(x, y)[2] < 60)
sys.exit(0 if reds > 100 else 1)
PY
else
    fail "no drawing window \"unknown.svg\" after the notice"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

env -u DISPLAY "$program" -C -v -t png -o "$work/out" "$work/unknown.svg" >"$work/convert.log" 2>&1 \
    || fail "the conversion exited $? ($(cat "$work/convert.log"))"
[ -f "$work/out/unknown.png" ] || fail "no PNG written"
for feature in stroke-linejoin filter; do
    [ "$(grep -c "^SVG feature not imported: $feature\$" "$work/convert.log")" -eq 1 ] \
        || fail "-v prints no single line for $feature: $(cat "$work/convert.log")"
done

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "SVG drawing with unknown values: opened with its notice, converted with its lines: ok"
