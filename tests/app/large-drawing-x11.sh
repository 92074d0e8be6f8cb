#!/bin/sh
# A drawing of 10,000 elements of the mix users draw (closed curved paths, rectangles, rounded
# rectangles, ellipses, short texts, a tenth gradient-filled, some with opacity, two levels of
# translated groups), written here with a fixed seed, opened in the program on the X11 platform
# and scrolled and zoomed with xdotool as a user would: each scroll moves the picture by whole
# rows and leaves what was on screen unchanged, a zoom in shows the drawing larger, the
# converter's PNG and PDF of the drawing show what the opened window shows, and the window still
# quits cleanly. After each step the script waits for the program to tell that its canvas shows
# the whole picture (the "velloran.canvas" logging category's "canvas complete" lines), not for
# a still screen: a redraw on band threads may leave the screen still for a while before it is
# done. How long each step took is printed, not checked. Run under xvfb-run with the program
# and screen-probe.
set -u
program="$1"
probe="$2"
. "$(dirname "$0")/x11-driving.sh"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"
unset QT_QPA_PLATFORM

drawing="$work/mixed-10000.svg"
python3 - "$drawing" 10000 <<'EOF'
import math, random, sys
path, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261219 + count)
words = ["north", "valve", "pump", "rack 4", "door", "cable", "node 12", "exit", "tank", "main"]
def colour():
    return "#%06x" % rng.randrange(1 << 24)
defs, body = [], []
def element(index):
    x, y = rng.uniform(20, 1480), rng.uniform(20, 1080)
    slot = index % 10
    if slot == 9:
        return '<text x="%.1f" y="%.1f" font-family="DejaVu Sans" font-size="%d" fill="%s">%s</text>' % (
            x, y, rng.choice((9, 10, 12, 14)), colour(), rng.choice(words))
    fill = colour()
    if rng.random() < 0.1:
        stops = "".join('<stop offset="%s" stop-color="%s"/>' % (o, colour()) for o in ("0", "0.5", "1"))
        kind = "linearGradient" if rng.random() < 0.5 else "radialGradient"
        defs.append('<%s id="g%d">%s</%s>' % (kind, index, stops, kind))
        fill = "url(#g%d)" % index
    style = 'fill="%s" stroke="%s" stroke-width="%.1f"' % (fill, colour(), rng.uniform(0.5, 3))
    if rng.random() < 0.08:
        style += ' opacity="%.2f"' % rng.uniform(0.3, 0.9)
    if slot < 5:
        n = rng.randint(3, 6)
        r = rng.uniform(10, 60)
        angles = sorted(rng.uniform(0, 2 * math.pi) for _ in range(n))
        pts = [(x + r * rng.uniform(0.5, 1) * math.cos(a), y + r * rng.uniform(0.5, 1) * math.sin(a)) for a in angles]
        d = "M%.1f,%.1f" % pts[0]
        for i in range(n):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
            d += " C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (x0 + rng.uniform(-r, r) / 2, y0 + rng.uniform(-r, r) / 2,
                                                    x1 + rng.uniform(-r, r) / 2, y1 + rng.uniform(-r, r) / 2, x1, y1)
        return '<path d="%s Z" %s/>' % (d, style)
    if slot < 7:
        rounded = ' rx="%.1f"' % rng.uniform(3, 12) if slot == 6 else ""
        return '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f"%s %s/>' % (
            x, y, rng.uniform(10, 100), rng.uniform(10, 80), rounded, style)
    return '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" %s/>' % (x, y, rng.uniform(5, 50), rng.uniform(5, 40), style)
index = 0
while index < count:
    body.append('<g transform="translate(%.1f,%.1f)">' % (rng.uniform(-20, 20), rng.uniform(-20, 20)))
    for _ in range(10):
        body.append('<g transform="translate(%.1f,%.1f)">' % (rng.uniform(-10, 10), rng.uniform(-10, 10)))
        for _ in range(10):
            if index < count:
                body.append(element(index))
                index += 1
        body.append("</g>")
    body.append("</g>")
with open(path, "w", encoding="utf-8") as out:
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="1600" '
              'height="1200" viewBox="0 0 1600 1200">\n<defs>%s</defs>\n<rect width="1600" height="1200" fill="white"/>\n'
              '%s\n</svg>\n' % ("\n".join(defs), "\n".join(body)))
EOF

# Compares two screen grabs over the rectangle X0 Y0 X1 Y1: "same", "moved D" when the second
# shows the first's rows D pixels higher (D < 0: lower) over nearly all of it, else "changed".
compare_grabs() {
    python3 - "$probe" "$@" <<'EOF'
import sys
import screenprobe as probe
_, _, first = probe.read_xwd(sys.argv[2])
_, _, second = probe.read_xwd(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
xs = range(x0, x1, 3)
rows_a = {y: [first(x, y) for x in xs] for y in range(y0, y1)}
rows_b = {y: [second(x, y) for x in xs] for y in range(y0, y1)}
def matches(shift):
    ys = [y for y in range(y0, y1) if y0 <= y + shift < y1]
    if len(ys) < (y1 - y0) // 4:
        return False
    same = sum(rows_b[y] == rows_a[y + shift] for y in ys)
    return same >= 0.995 * len(ys)
if matches(0):
    print("same")
else:
    found = next((s for d in range(1, (y1 - y0) * 3 // 4) for s in (d, -d) if matches(s)), None)
    print("moved %d" % found if found is not None else "changed")
EOF
}

# The program's "canvas complete" lines: each tells a paint that showed the canvas's picture
# whole, nothing of it waiting, with the view it showed ("zoom Z, origin X,Y, size WxH, parts
# drawn N, selected S": N counts the parts of the picture drawn anew, S the graphics whose
# handles show). How many have come so far:
complete_count() {
    grep -c "canvas complete:" "$work/err"
}
# Waits, up to 60 s, for a "canvas complete" line after the first COUNT that tells another
# FIELD (zoom, origin, size, drawn or selected) than line COUNT does, or with FIELD "any" for any line
# after them, then grabs the screen into FILE and prints how long it took since START.
# Usage: wait_complete FILE COUNT FIELD START
wait_complete() {
    if wait_until 60 complete_line_after "$2" "$3"; then
        xwd -root -silent >"$1"
        echo "$(date +%s.%N) $4" | awk '{printf "%.2f", $1 - $2}'
        return 0
    fi
    xwd -root -silent >"$1"
    echo "never"
    return 1
}
# Whether a "canvas complete" line after the first COUNT tells another FIELD than line COUNT.
complete_line_after() {
        found=$(awk -v n="$1" -v field="$2" '
            /canvas complete:/ {
                count++
                value = count
                if (field != "any") {
                    value = $0
                    sub(".*" field " ", "", value)
                    sub(/, .*/, "", value)
                }
                if (count == n)
                    base = value
                else if (count > n && (field == "any" || value != base)) {
                    print count
                    exit
                }
            }' "$work/err")
        [ -n "$found" ]
}

started=$(date +%s.%N)
QT_LOGGING_RULES="velloran.canvas.debug=true" "$program" -platform xcb "$drawing" >"$work/out" 2>"$work/err" &
pid=$!
window=$(front_drawing_window "mixed-10000.svg") || { fail "no window for the drawing"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2 ww=$3 wh=$4
# Well inside the canvas: clear of the toolbar, the rulers, the scroll bars and the palette.
area="$((wx + 120)) $((wy + 200)) $((wx + ww - 80)) $((wy + wh - 80))"
# The window shows before the drawing is read, its canvas grey until then: no line comes
# before the drawing is drawn whole.
took=$(wait_complete "$work/opened.xwd" 0 any "$started") || fail "the opened drawing was never drawn whole"
echo "opened and drawn: $took s after launch"
xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2))

# The converter's PNG and PDF of the same drawing show what the window shows: the PNG pixel for
# pixel within a shade, the PDF (drawn by another rasteriser) within its antialiasing, a pixel
# agreeing with one of its neighbours. Where the picture lies on the screen is found by a patch
# of the PNG.
mkdir -p "$work/converted"
"$program" -C -t png -o "$work/converted" "$drawing" 2>>"$work/err" || fail "the converter wrote no PNG"
"$program" -C -t pdf -o "$work/converted" "$drawing" 2>>"$work/err" || fail "the converter wrote no PDF"
convert "$work/converted/mixed-10000.png" -background white -flatten "ppm:$work/converted/png.ppm" \
    || fail "the converter's PNG could not be read"
pdftoppm -r 72 -singlefile "$work/converted/mixed-10000.pdf" "$work/converted/pdf" \
    || fail "the converter's PDF could not be read"
agreement=$(python3 - "$probe" "$work/opened.xwd" "$work/converted/png.ppm" "$work/converted/pdf.ppm" $area <<'EOF'
import sys
import screenprobe as probe
_, _, grab = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[5:9])

def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("not a binary PPM: " + path)
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])

def close(p, q, shade):
    return max(abs(a - b) for a, b in zip(p, q)) <= shade

width, height, png = read_ppm(sys.argv[3])
pdf_width, pdf_height, pdf = read_ppm(sys.argv[4])
if (pdf_width, pdf_height) != (width, height):
    print("the PDF's page is %dx%d, the PNG %dx%d" % (pdf_width, pdf_height, width, height))
    sys.exit(0)
px, py = width // 3, height // 3
patch = [(u, v, png(px + u, py + v)) for v in range(0, 24, 3) for u in range(0, 24, 3)]
found = next(((dx, dy) for dy in range(y0 - py, y1 - py - 24) for dx in range(x0 - px, x1 - px - 24)
              if all(close(grab(px + dx + u, py + dy + v), rgb, 8) for u, v, rgb in patch)), None)
if found is None:
    print("the PNG is nowhere on the screen")
    sys.exit(0)
# A patch of few colours matches a pixel or two beside its place too: of the offsets around the
# one found, the one where most of the picture matches.
def matching(offset):
    dx, dy = offset
    return sum(close(grab(x, y), png(x - dx, y - dy), 8)
               for y in range(max(y0, dy) + 2, min(y1, dy + height) - 2, 17)
               for x in range(max(x0, dx) + 2, min(x1, dx + width) - 2, 13))
dx, dy = max(((found[0] + u, found[1] + v) for v in range(-3, 4) for u in range(-3, 4)), key=matching)
total = png_far = pdf_far = 0
for y in range(max(y0, dy) + 1, min(y1, dy + height) - 1):
    for x in range(max(x0, dx) + 1, min(x1, dx + width) - 1):
        shown = grab(x, y)
        total += 1
        png_far += not close(shown, png(x - dx, y - dy), 48)
        pdf_far += not any(close(shown, pdf(x - dx + u, y - dy + v), 48) for u in (-1, 0, 1) for v in (-1, 0, 1))
print("%d pixels compared, the PNG differs at %.2f %%, the PDF at %.2f %%" % (
    total, 100.0 * png_far / total, 100.0 * pdf_far / total))
EOF
)
echo "the converter against the window: $agreement"
case "$agreement" in
*" pixels compared, the PNG differs at 0.0"[0-9]" %, the PDF at "[01].[0-9][0-9]" %") ;;
*) fail "the converter's PNG and PDF do not show what the window shows: $agreement" ;;
esac

# Wheel steps one at a time, each waited for: the origin the canvas shows moves. Prints how long
# they took in all. Usage: wheel_steps BUTTON FILE
wheel_steps() {
    ws_start=$(date +%s.%N)
    for ws_step in 1 2 3; do
        ws_count=$(complete_count)
        xdotool click "$1"
        ws_took=$(wait_complete "$2" "$ws_count" origin "$ws_start") || { echo never; return 1; }
    done
    echo "$ws_took"
}

# Scrolling down a few wheel steps, then up again.
before="$work/opened.xwd"
for direction in 5 4; do
    took=$(wheel_steps "$direction" "$work/scrolled-$direction.xwd") || fail "the scroll ($direction) was never drawn whole"
    seen=$(compare_grabs "$before" "$work/scrolled-$direction.xwd" $area)
    echo "scroll with button $direction: $seen, drawn whole in $took s"
    case "$direction:$seen" in
    5:"moved "[1-9]*) ;;
    4:"moved -"[1-9]*) ;;
    *) fail "the scroll with button $direction shows '$seen'" ;;
    esac
    before="$work/scrolled-$direction.xwd"
done

# Zooming in with the keys: the picture is drawn anew, larger.
count=$(complete_count)
zoomed_at=$(date +%s.%N)
xdotool key --clearmodifiers ctrl+equal
took=$(wait_complete "$work/zoomed.xwd" "$count" zoom "$zoomed_at") || fail "the zoom was never drawn whole"
seen=$(compare_grabs "$before" "$work/zoomed.xwd" $area)
echo "zoom in: $seen, drawn whole in $took s"
[ "$seen" = "changed" ] || fail "the zoom in shows '$seen'"
# And scrolling at that zoom.
took=$(wheel_steps 5 "$work/zoomed-scrolled.xwd") || fail "the scroll at the zoom was never drawn whole"
seen=$(compare_grabs "$work/zoomed.xwd" "$work/zoomed-scrolled.xwd" $area)
echo "scroll at the zoom: $seen, drawn whole in $took s"
case "$seen" in "moved "[1-9]*) ;; *) fail "the scroll at the zoom shows '$seen'" ;; esac

# Nudging the graphic under the pointer with the arrow keys, again and again: after the first
# nudge the canvas draws it over kept pictures of what lies under and over it. What shows, the
# selection let go, is what the same drawing looks like drawn anew after a resize.
count=$(complete_count)
xdotool key --clearmodifiers ctrl+minus
wait_complete "$work/unzoomed.xwd" "$count" zoom "$(date +%s.%N)" >/dev/null || fail "the zoom out was never drawn whole"
# The click selects: the handles are drawn over the picture, in a paint of their own.
count=$(complete_count)
xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2)) click 1
wait_complete "$work/picked.xwd" "$count" selected "$(date +%s.%N)" >/dev/null || fail "the click was never drawn"
nudged_at=$(date +%s.%N)
for step in 1 2 3 4 5 6; do
    count=$(complete_count)
    xdotool key --clearmodifiers Right
    wait_complete "$work/nudge.xwd" "$count" drawn "$nudged_at" >/dev/null || fail "nudge $step was never drawn"
done
count=$(complete_count)
xdotool key --clearmodifiers Escape
took=$(wait_complete "$work/nudged.xwd" "$count" selected "$nudged_at") || fail "the selection let go was never drawn"
seen=$(compare_grabs "$work/unzoomed.xwd" "$work/nudged.xwd" $area)
echo "six nudges: $seen, drawn whole in $took s"
[ "$seen" = "changed" ] || fail "the nudges show '$seen'"
count=$(complete_count)
xdotool windowsize "$window" $((ww + 40)) "$wh"
wait_complete "$work/wider.xwd" "$count" size "$(date +%s.%N)" >/dev/null || fail "the resize was never drawn whole"
count=$(complete_count)
resized_at=$(date +%s.%N)
xdotool windowsize "$window" "$ww" "$wh"
took=$(wait_complete "$work/redrawn.xwd" "$count" size "$resized_at") || fail "the redraw was never drawn whole"
# Edges drawn again in a repaint of a part may differ by a shade from edges drawn whole.
seen=$(python3 - "$probe" "$work/nudged.xwd" "$work/redrawn.xwd" $area <<'EOF'
import sys
import screenprobe as probe
_, _, first = probe.read_xwd(sys.argv[2])
_, _, second = probe.read_xwd(sys.argv[3])
x0, y0, x1, y1 = map(int, sys.argv[4:8])
far = sum(1 for y in range(y0, y1) for x in range(x0, x1)
          if max(abs(p - q) for p, q in zip(first(x, y), second(x, y))) > 8)
print("same within a shade" if far == 0 else "%d pixels differ" % far)
EOF
)
echo "the nudged drawing drawn anew: $seen, drawn whole in $took s"
[ "$seen" = "same within a shade" ] || fail "the nudged drawing drawn anew shows '$seen'"

if [ -n "${VELLORAN_GRAB_DIR:-}" ]; then
    mkdir -p "$VELLORAN_GRAB_DIR"
    cp "$work"/opened.xwd "$work"/scrolled-*.xwd "$work"/zoomed*.xwd "$work"/nudged.xwd "$work"/redrawn.xwd "$VELLORAN_GRAB_DIR/"
fi

kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || { fail "the program ended with status $status"; cat "$work/err"; }

[ "$failures" -eq 0 ] && echo "large drawing under X11: all checks passed"
exit "$failures"
