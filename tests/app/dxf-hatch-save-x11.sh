#!/bin/sh
# A DXF drawing of solid fills and a hatch of lines without dashes opened by the real program as a user
# would, saved with Save As under a typed name, the program quit and the saved drawing opened
# again: every hatch is in the file where its graphic says it is, and the canvas shows the same
# hatching as before the save. Run under xvfb-run with the program and the fixture.
set -u
program="$1"
fixture="$2"
. "$(dirname "$0")/x11-driving.sh"
probe="$(dirname "$0")/screen-probe"
failures=0
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
fresh_home "$work/home"
unset QT_QPA_PLATFORM
cp "$fixture" "$work/hatches.dxf"

# Every graphic's hatch index names an entry of the saved store; prints how many graphics are
# hatched.
hatches_check() {
    python3 - "$1" <<'PY'
import json, sys
drawing = json.load(open(sys.argv[1]))
stores = drawing.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
hatches = [s for s in stores if s.get("Class_Store") == "CLVHatch"]
bins = {}
for store in hatches:
    for entry in store.get("Match_Hashes", []):
        bins[int(entry["BinIndex"])] = entry["BinMatches"]
def graphics(items):
    for g in items:
        yield g
        yield from graphics(g.get("GroupGraphics", []))
count = 0
for layer in drawing["CLVLayersList"]:
    for g in graphics(layer.get("GraphicsList", [])):
        value = g.get("GraphicHatch")
        if value is None:
            continue
        count += 1
        if isinstance(value, str):
            index = int(value)
            matches = bins.get(index % 16, [])
            assert index // 16 < len(matches), "hatch index %s is not in the saved store" % value
print(count)
PY
}

# The grey pixels of the hatching on the page: the page's white found from a point of it (left,
# right, then up along its right edge, where nothing is drawn), its top 200 rows scanned for
# neutral grey, which the coloured fills of the fixture do not give.
hatch_grey() {
    python3 - "$probe" "$@" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x, y = int(sys.argv[3]), int(sys.argv[4])
assert probe.white(pixel(x, y)), "no page at the point"
left = x
while probe.white(pixel(left - 1, y)):
    left -= 1
right = x
while probe.white(pixel(right + 1, y)):
    right += 1
top = y
while probe.white(pixel(right - 5, top - 1)):
    top -= 1
grey = 0
for row in range(top, top + 200):
    for column in range(left, right - 10):
        rgb = pixel(column, row)
        if rgb and max(rgb) < 235 and max(rgb) - min(rgb) < 6:
            grey += 1
print(grey)
PY
}

# Opens the drawing at launch beside the Tools palette and writes the grey of its hatching to
# $work/grey; sets pid and window.
open_and_measure() {
    drawing="$1"
    "$program" -platform xcb "$1" >"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$1")") || { fail "no window for $(basename "$1"): $(cat "$work/run.log")"; return 1; }
    # A DXF file shows its import analysis sheet over the window first: taken as opened.
    case "$1" in
    *.dxf)
        accept_dxf_analysis
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
        ;;
    esac
    settle
    set -- $(window_geometry "$window")
    xwd -root -silent >"$work/screen.xwd"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/screen.xwd" "$VELLORAN_GRAB_DIR/dxf-hatch-$(basename "$drawing").xwd"
    hatch_grey "$work/screen.xwd" $(($1 + 300)) $(($2 + 600)) >"$work/grey" || fail "no hatching measured"
}

open_and_measure "$work/hatches.dxf" || exit 1
before=$(cat "$work/grey")
save_as "$work/saved.vlojson"
# Quit as the desktop asks a program to.
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

if [ -s "$work/saved.vlojson" ]; then
    hatched=$(hatches_check "$work/saved.vlojson") || fail "a saved graphic points at a hatch the file lacks"
    [ "${hatched:-0}" -ge 1 ] || fail "the saved drawing holds no hatched graphic"
    : >"$work/grey"
    open_and_measure "$work/saved.vlojson"
    after=$(cat "$work/grey")
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    # The same hatching: its lines' grey pixels, give or take a few of their edges.
    python3 -c "import sys; b, a = int(sys.argv[1]), int(sys.argv[2]); sys.exit(0 if b > 300 and abs(a - b) <= b // 20 else 1)" \
        "$before" "${after:-0}" || fail "the canvas showed $before grey pixels of hatching before saving, ${after:-none} after opening again"
else
    fail "nothing saved at $work/saved.vlojson"
fi

[ "$failures" -eq 0 ] && echo "DXF hatches saved and opened again: all checks passed ($before / $after grey pixels of hatching)"
exit "$failures"
