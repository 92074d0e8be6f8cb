#!/bin/sh
# Converts the drawing of two CMYK pattern tiles as a user would, with the program's converter,
# to PNG: the readable tile shows its cyan and magenta halves in the colours device CMYK inks
# show (the one CMYK conversion), and the tile that does not read fills its square light grey,
# the conversion going on.
set -u
program="$1"
drawing="$2"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

env -u DISPLAY -u WAYLAND_DISPLAY "$program" -C -t png -o "$work" "$drawing" >"$work/png.log" 2>&1 \
    || fail "the PNG conversion exited $? ($(cat "$work/png.log"))"
png="$work/cmyk-pattern.png"
[ -f "$png" ] || { fail "no PNG written"; exit "$failures"; }
RIG_DIR="$(cd "$(dirname "$0")" && pwd)" python3 - "$png" <<'PY' || fail "the PNG does not show the CMYK tiles"
import importlib.machinery, os, sys
probe = importlib.machinery.SourceFileLoader("png_probe", os.path.join(os.environ["RIG_DIR"], "png-probe")).load_module()
width, height, pixel = probe.read_png(sys.argv[1])
xs = [x for y in range(height) for x in range(width) if min(pixel(x, y)[:3]) < 240]
ys = [y for y in range(height) for x in range(width) if min(pixel(x, y)[:3]) < 240]
left, top, right = min(xs), min(ys), max(xs) + 1
scale = (right - left) / 280.0   # the squares span 40 to 320 points across

def at(px, py):
    return pixel(int(left + (px - 40) * scale), int(top + (py - 40) * scale))[:3]

def near(seen, wanted, tolerance=6):
    return all(abs(a - b) <= tolerance for a, b in zip(seen, wanted))

failures = []
# Tile columns 0-3 (cyan) and 4-7 (magenta with black) repeat every 8 points from x = 40.
for point, wanted, what in [((41.5, 50.5), (0, 173, 239), "cyan half"), ((45.5, 50.5), (186, 0, 105), "magenta half"),
                            ((97.5, 150.5), (0, 173, 239), "cyan half, repeated"),
                            ((101.5, 150.5), (186, 0, 105), "magenta half, repeated"),
                            ((260, 100), (170, 170, 170), "unreadable tile's light grey")]:
    seen = at(*point)
    if not near(seen, wanted):
        failures.append(f"{what}: {seen} at {point}, wanted {wanted}")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PY
[ "$failures" -eq 0 ] && echo "CMYK pattern tiles converted: PNG checked"
exit "$failures"
