#!/bin/sh
# Text kinds through the real program. The converter reads a drawing holding a path stamp, a
# graphic of a class this program does not know, a PICT graphic and a version string, and writes
# the unknown two back entry for entry with the version text kept. The window shows the stamp's
# path and the unknown graphics' messages. And a rectangle drawn with the Tools palette takes its
# size from values typed while the mouse is down ("o1", Tab, "0.5", Tab): saved, it is one unit
# wide and half a unit high. Run under xvfb-run with the program, the fixture, an empty drawing
# and the screen probe (tests/app/screen-probe) as arguments.
set -u
program="$1"
fixture="$2"
empty_drawing="$3"
probe="$4"
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

# --- the converter keeps what it does not know ------------------------------------------------------
# Through the binary form and back to JSON, as a saved drawing is read again.
cp "$fixture" "$work/kinds.vlojson"
"$program" -C -t vlodoc -o "$work/doc" "$work/kinds.vlojson" >"$work/out" 2>"$work/err" ||
    fail "the drawing did not convert: $(cat "$work/err")"
"$program" -C -t vlojson -o "$work/json" "$work/doc/kinds.vlodoc" >"$work/out" 2>"$work/err" ||
    fail "the binary drawing did not convert: $(cat "$work/err")"
converted=$(ls "$work/json"/*.vlojson 2>/dev/null | head -n 1)
if [ -n "$converted" ]; then
    python3 - "$fixture" "$converted" "$work/doc/kinds.vlodoc" <<'PY' || fail "the converted drawing lost what it held"
import json, plistlib, sys
original = json.load(open(sys.argv[1]))
written = json.load(open(sys.argv[2]))
# The binary drawing's form is an XML property list: what the first read wrote.
first = plistlib.load(open(sys.argv[3], "rb"))
def graphics(drawing):
    return {g.get("GraphicID"): g for g in drawing["CLVLayersList"][0]["GraphicsList"]}
before, after = graphics(original), graphics(written)
ok = True
for tag in ("00000002", "00000003"):
    if after.get(tag) != before[tag]:
        print("unknown graphic", tag, "written as", after.get(tag))
        ok = False
pairs = written.get("ArrayVersionStrings")
if pairs != ["1.2 ", "00000004"]:
    print("version strings written as", pairs)
    ok = False
# The version string's text and box as the first read left them: the blank written after its
# one word is not read back into it.
once, twice = graphics(first).get("00000004", {}), after.get("00000004", {})
for name, value in (("box", lambda g: g.get("Bounds")), ("text", lambda g: g.get("AttributedText", {}).get("String"))):
    if value(once) != value(twice):
        print("the version string's", name, "read once:", value(once), "and twice:", value(twice))
        ok = False
sys.exit(0 if ok else 1)
PY
else
    fail "the converter wrote no drawing"
fi

# --- the window shows the stamp and the messages ----------------------------------------------------
"$program" -platform xcb "$work/kinds.vlojson" >"$work/out1" 2>"$work/err1" &
pid=$!
if window=$(window_named "kinds.vlojson"); then
    xdotool windowmove "$window" 300 0
    settle
    xwd -root -silent >"$work/kinds.xwd"
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    if origin=$("$probe" "$work/kinds.xwd" page-origin $((wx + 60)) $((wy + 160))); then
        set -- $origin
        ox=$1 oy=$2
        # Dark text pixels in the first lines of each text (page points are screen pixels at
        # 100 %): the stamp's path, and the two messages.
        python3 - "$probe" "$work/kinds.xwd" "$ox" "$oy" <<'PY' || fail "a text is missing on the screen"
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
ox, oy = int(sys.argv[3]), int(sys.argv[4])
ok = True
for name, x, y in (("path stamp", 100, 60), ("unknown graphic", 100, 140), ("PICT graphic", 100, 260)):
    dark = sum(1 for px in range(ox + x, ox + x + 180) for py in range(oy + y, oy + y + 20)
               if probe.dark(pixel(px, py)))
    if dark < 20:
        print("no text where the", name, "lies:", dark, "dark pixels")
        ok = False
sys.exit(0 if ok else 1)
PY
    else
        fail "no page in the window"
    fi
else
    fail "no window for the drawing"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# --- a rectangle of typed size ----------------------------------------------------------------------
cp "$empty_drawing" "$work/typed.vlojson"
"$program" -platform xcb "$work/typed.vlojson" >"$work/out2" 2>"$work/err2" &
pid=$!
window=$(window_named "typed.vlojson") || fail "no window for the empty drawing"
palette=$(window_named "Tools") || fail "no Tools palette"
if [ -n "${window:-}" ] && [ -n "${palette:-}" ]; then
    settle
    set -- $(window_geometry "$palette")
    px=$1 py=$2 pw=$3 ph=$4
    xdotool windowmove "$window" $((px + pw + 60)) 0
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    # The rectangle cell: row 4, column 1 of the palette's 42-point cells.
    xdotool mousemove $((px + (12 + 1 * 50 + 21) * pw / 116)) $((py + (12 + 4 * 50 + 21) * ph / 766)) click 1
    settle
    x0=$((wx + 150)) y0=$((wy + 220))
    xdotool mousemove "$x0" "$y0" mousedown 1
    settle
    xdotool mousemove $((x0 + 20)) $((y0 + 20))
    settle
    xdotool mousemove $((x0 + 30)) $((y0 + 25))
    settle
    xdotool type --delay 120 "o1"
    xdotool key Tab
    settle
    xdotool type --delay 120 "0.5"
    settle
    xwd -root -silent >"$work/typing.xwd"
    xdotool key Tab
    settle
    xdotool mouseup 1
    settle
    xdotool mousemove $((wx + 468)) $((wy + 50)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool key ctrl+s
    wait_until 20 grep -q CLVRectangle "$work/typed.vlojson"
    python3 - "$work/typed.vlojson" <<'PY' || fail "the rectangle does not have the typed size"
import json, re, sys
drawing = json.load(open(sys.argv[1]))
found = []
def walk(node):
    if isinstance(node, dict):
        if node.get("Class") == "CLVRectangle":
            found.append([float(n) for n in re.findall(r"-?[0-9.]+", node.get("Bounds", ""))])
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(drawing)
if len(found) != 1:
    print("rectangles saved:", found)
    sys.exit(1)
width, height = found[0][2], found[0][3]
# One unit wide, half a unit high: inches or centimetres, as the locale measures.
unit_ok = any(abs(width - unit) < 0.6 and abs(height - unit / 2) < 0.6 for unit in (72.0, 72.0 / 2.54))
print("rectangle", width, "x", height)
sys.exit(0 if unit_ok else 1)
PY
    # No entry is left in the drawing.
    grep -q "CLVNumericInput" "$work/typed.vlojson" && fail "the numeric entry was saved with the drawing"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

[ "$failures" -eq 0 ] && echo "text kinds in the program: all checks passed"
exit "$failures"
