#!/bin/sh
# The DXF import analysis sheet as a user meets it: velloran started on tests/formats/data/dxf/plan.dxf
# shows the sheet on the drawing's window, its density view as the committed reference has it
# (dxf-analysis-plan.png, compared by pixels in a grab of the sheet); 2 pages across and a scale
# of 1 : 2 typed, the paper dragged and Adjust pressed, the sheet closes and every graphic has moved
# by the shift and shrunk by half (the automation interface's bounds before and after). A file
# whose text is Shift JIS without a code page opens read as Windows Latin 1; choosing "Japanese" in
# the sheet's encoding pop-up closes the drawing and shows the Open panel; the file opened again
# reads in Japanese, and the choice is kept in the settings. SVG output of a hatched drawing writes
# its hatch lines as numbered "line" elements. Run under xvfb-run with the program,
# the fixture, the reference picture and dxf-analysis-check.
set -u
program="$1"
fixture="$2"
reference="$3"
check="$4"
. "$(dirname "$0")/automation-rig.sh"
work="$home/work"
mkdir -p "$work"
cp "$fixture" "$work/plan.dxf"

# The bounds of the drawing's graphics but its texts (which keep their font size), layer by layer
# as the automation interface lists them: "x y w h" lines.
graphic_bounds() {
    uuid=$(json_field "$(body_of "$(api GET /v1/drawings)")" '["drawings"][0]["uuid"]')
    for layer in $(body_of "$(api GET "/v1/drawings/$uuid/layers")" | python3 -c '
import json, sys
print(" ".join(l["uuid"] for l in json.load(sys.stdin) if l.get("graphicsCount")))'); do
        body_of "$(api GET "/v1/drawings/$uuid/layers/$layer/graphics")" | python3 -c '
import json, sys
for g in json.load(sys.stdin):
    b = g.get("hiddenBounds")
    if b and g.get("type") != "text":
        print(b["x"], b["y"], b["width"], b["height"])'
    done
}

"$program" -platform xcb "$work/plan.dxf" >"$home/program.log" 2>&1 &
pid=$!
if sheet=$(window_named "DXF Import Analysis"); then
    window_named "plan.dxf" >/dev/null || fail "the sheet shows without the drawing's window"
    settle
    xwd -id "$sheet" -silent >"$work/sheet.xwd"
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/sheet.xwd" "$VELLORAN_GRAB_DIR/dxf-analysis.xwd"
    python3 "$check" "$work/sheet.xwd" density "$reference" || fail "the density view does not match its reference"
    [ "$(python3 "$check" "$work/sheet.xwd" pages)" -eq 0 ] || fail "one page shows page edges"

    await_server
    graphic_bounds >"$work/before.txt"
    [ -s "$work/before.txt" ] || fail "the automation interface lists no graphic bounds"

    # The keyboard from the first pop-up: three fields on, pages across; seven on, the scale's
    # after field.
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    settle
    xdotool key --clearmodifiers Tab Tab Tab ctrl+a
    xdotool type --delay 20 "2"
    xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab ctrl+a
    xdotool type --delay 20 "2"
    xdotool key --clearmodifiers Tab
    settle
    xwd -id "$sheet" -silent >"$work/sheet2.xwd"
    [ "$(python3 "$check" "$work/sheet2.xwd" pages)" -ge 2 ] || fail "2 pages across show no page edges"
    # The drawing as shown now, at the scale that fits the larger paper.
    set -- $(python3 "$check" "$work/sheet2.xwd" frame)
    density_width=$(($3 - $1))

    # The paper dragged 40 right and 30 down from its middle.
    set -- $(python3 "$check" "$work/sheet2.xwd" paper)
    set -- $(window_geometry "$sheet") $1 $2 $3 $4
    px=$(($1 + ($5 + $7) / 2))
    py=$(($2 + ($6 + $8) / 2))
    drag "$px" "$py" $((px + 40)) $((py + 30))
    xdotool key --clearmodifiers alt+a
    wait_until 20 window_gone "DXF Import Analysis" || fail "Adjust leaves the sheet up"
    settle
    graphic_bounds >"$work/after.txt"
    python3 - "$work/before.txt" "$work/after.txt" "$density_width" <<'PY' || fail "the drawing was not moved and rescaled by the sheet"
import sys
before = [list(map(float, l.split())) for l in open(sys.argv[1])]
after = [list(map(float, l.split())) for l in open(sys.argv[2])]
density_width = float(sys.argv[3])
assert len(before) == len(after) and before, (len(before), len(after))
x0 = min(b[0] for b in before); x1 = max(b[0] + b[2] for b in before)
y0 = min(b[1] for b in before)
# Every graphic halved, and moved by one shift: b' = (b - shift) / 2.
shifts = set()
for b, a in zip(before, after):
    assert abs(a[2] - b[2] / 2) < 0.05 * max(b[2], 1) + 0.5, (b, a)
    assert abs(a[3] - b[3] / 2) < 0.05 * max(b[3], 1) + 0.5, (b, a)
    shifts.add((round(b[0] - 2 * a[0]), round(b[1] - 2 * a[1])))
xs = [s[0] for s in shifts]; ys = [s[1] for s in shifts]
assert max(xs) - min(xs) <= 2 and max(ys) - min(ys) <= 2, shifts
# The shift is the drawing's corner plus the drag over the display scale: 40 and 30 pixels.
scale = density_width / (x1 - x0)
sx, sy = sum(xs) / len(xs), sum(ys) / len(ys)
assert abs(sx - (x0 + 40 / scale)) < 0.1 * 40 / scale + 2, (sx, x0, scale)
assert abs(sy - (y0 + 30 / scale)) < 0.1 * 30 / scale + 2, (sy, y0, scale)
PY
    pages=$(body_of "$(api GET "/v1/drawings/$uuid/pages")")
    echo "$pages" | grep -q '"pagesAcross":2' || fail "the drawing has not taken 2 pages across: $pages"
else
    fail "no analysis sheet for the DXF file: $(cat "$home/program.log")"
fi
[ -n "$pid" ] && kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# Shift JIS text without a code page: Windows Latin 1 is the first that fits, until the sheet
# chooses Japanese.
python3 - "$work/kana.dxf" <<'PY'
import sys
rows = [(0, b"SECTION"), (2, b"HEADER"), (9, b"$ACADVER"), (1, b"AC1009"), (0, b"ENDSEC"),
        (0, b"SECTION"), (2, b"ENTITIES"),
        (0, b"LINE"), (8, b"0"), (10, b"0"), (20, b"0"), (11, b"100"), (21, b"50"),
        (0, b"TEXT"), (8, b"0"), (10, b"10"), (20, b"10"), (40, b"10"), (1, b"\x82\xa0\x82\xa2"),
        (0, b"ENDSEC"), (0, b"EOF")]
open(sys.argv[1], "wb").write(b"".join(b"%d\n%s\n" % row for row in rows))
PY
"$program" -platform xcb "$work/kana.dxf" >"$home/program.log" 2>&1 &
pid=$!
if sheet=$(window_named "DXF Import Analysis"); then
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    settle
    # Back from the first pop-up past the three buttons to the encoding pop-up; its next item.
    xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab shift+Tab Down
    settle
    xwd -id "$sheet" -silent >"$work/encoding.xwd" 2>/dev/null
    [ -n "${VELLORAN_GRAB_DIR:-}" ] && cp "$work/encoding.xwd" "$VELLORAN_GRAB_DIR/dxf-analysis-encoding.xwd"
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/kana.dxf"
        xdotool key --clearmodifiers Return
        # The drawing read in the old encoding has gone; the new one shows with its sheet.
        settle
        [ "$(xdotool search --onlyvisible --name "^kana.dxf\$" 2>/dev/null | wc -l)" -eq 1 ] \
            || fail "not one drawing window after the file was opened again"
        accept_dxf_analysis
        front_drawing_window "kana.dxf" >/dev/null || fail "the reopened file shows no window"
        if save_as "$work/kana.vlojson"; then
            python3 - "$work/kana.vlojson" <<'PY' || fail "the reopened drawing's text is not read in Japanese"
import sys
text = open(sys.argv[1], encoding="utf-8").read()
assert "\u3042\u3044" in text or "\\u3042\\u3044" in text.lower(), "no kana in the saved drawing"
PY
        fi
        grep -q "Japanese" "$XDG_CONFIG_HOME/velloran/Velloran.plist" || fail "the encoding is not kept in the settings"
    else
        fail "choosing another encoding shows no Open panel: $(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' ',')"
    fi
else
    fail "no analysis sheet for the Shift JIS file: $(cat "$home/program.log")"
fi

[ -n "$pid" ] && kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=

# SVG output of a hatched drawing (the hatches of tests/formats/data/dxf, through a native drawing):
# each family's lines are "line" elements numbered "<family>_Line_<k>" from 0.
hatches="$(dirname "$fixture")/hatches.dxf"
mkdir -p "$work/json" "$work/svg"
env -u DISPLAY "$program" -C -t vlojson -o "$work/json" "$hatches" >"$work/convert.log" 2>&1 \
    && env -u DISPLAY "$program" -C -t svg -o "$work/svg" "$work/json/hatches.vlojson" >>"$work/convert.log" 2>&1 \
    || fail "the hatched drawing was not converted to SVG: $(cat "$work/convert.log")"
python3 - "$work/svg/hatches.svg" <<'PY' || fail "the SVG holds no numbered hatch lines"
import re, sys
from xml.etree import ElementTree
root = ElementTree.parse(sys.argv[1]).getroot()
lines = [e for e in root.iter() if e.tag.endswith("line") and "_Line_" in e.get("id", "")]
assert lines, "no hatch line"
families = {}
for line in lines:
    family, number = line.get("id").rsplit("_Line_", 1)
    families.setdefault(family, []).append(int(number))
    for a in ("x1", "y1", "x2", "y2"):
        float(line.get(a))
for family, numbers in families.items():
    assert numbers == list(range(len(numbers))), (family, numbers[:5])
PY

[ "$failures" -eq 0 ] && echo "DXF import analysis under X11: all checks passed"
exit "$failures"
