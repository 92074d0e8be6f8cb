#!/bin/sh
# The font map window through the real program on the X11 platform, as a user meets it: Text >
# Font > Font Map shows the window (its focus is SVG Import for a new set); the external name
# "Foo Sans" is typed, a family picked from the system-font pop-up and Add clicked: the Default
# set's file holds the row. The fixture SVG naming "Foo Sans" and "Bar Serif" is opened with
# File > Open while the window shows: the font analysis sheet opens over it, and the set file
# holds "Bar Serif" as a row without a system font. That row is selected in the window (its
# external name comes into the field), the same family picked and Replace clicked: the file holds
# the family for "Bar Serif". The window toggled off by its item, the drawing opened again draws
# its "Bar Serif" line as wide and as dark as its "Foo Sans" line, where the first open drew it in
# another face. Run under xvfb-run with the program, the fixture and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
set_file="$XDG_DATA_HOME/velloran/FontMaps/Default.plist"
cp "$fixture" "$work/fonts.svg"
# The same drawing under a second name, opened after Replace: a drawing already open is not read again.
cp "$fixture" "$work/again.svg"

# "COUNT SYSTEM" of the SVG Import rows of the set file with that external name: how many there
# are and the system name of the first ("-" without one).
cat >"$work/rows.py" <<'PY'
import plistlib, sys
try:
    stored = plistlib.load(open(sys.argv[1], "rb"))
except Exception:
    print(0, "-"); sys.exit()
rows = [r for m in stored.get("FontMapSets", []) if m.get("FileTypeFontMap") == "svg"
        and m.get("DirectionFontMap") == "Import" for r in m.get("FontMapRecords", [])
        if r.get("MappedNameFontMap") == sys.argv[2]]
print(len(rows), rows[0].get("OSXNameFontMap", "-") if rows else "-")
PY
rows() { python3 "$work/rows.py" "$set_file" "$1"; }

# The two text lines of the drawing window at X Y in a grab: "WIDTH1 INK1 WIDTH2 INK2", the ink
# bounds' width and the dark pixels of each band of rows holding dark pixels, top first.
cat >"$work/lines.py" <<'PY'
import sys
import screenprobe as probe
width, height, pixel = probe.read_xwd(sys.argv[2])
# Below the toolbar and the attribute bar, whose drawing view has controls of its own.
x0, y0 = int(sys.argv[3]) + 20, int(sys.argv[4]) + 120
bands, current = [], None
for y in range(y0, min(y0 + 420, height)):
    xs = [x for x in range(x0, min(x0 + 560, width)) if probe.dark(pixel(x, y))]
    if xs:
        if current is None or y - current["last"] > 6:
            current = {"min": min(xs), "max": max(xs), "ink": 0, "last": y, "rows": 0}
            bands.append(current)
        current["min"] = min(current["min"], min(xs)); current["max"] = max(current["max"], max(xs))
        current["ink"] += len(xs); current["last"] = y; current["rows"] += 1
# A line of text is several rows high; the page's edge, which the attribute bar can bring into
# the searched rows, is one.
bands = [b for b in bands if b["ink"] > 200 and b["rows"] > 2][:2]
print(" ".join(f'{b["max"] - b["min"]} {b["ink"]}' for b in bands))
PY
lines() { python3 "$work/lines.py" "$probe" "$1" "$2" "$3"; }
# Two numbers agree within 3 per cent.
close() { [ $(( ($1 - $2) * ($1 - $2) * 1111 )) -le $(( $1 * $1 )) ]; }

"$program" -platform xcb >"$work/run.log" 2>&1 &
pid=$!
window=$(front_drawing_window "Untitled") || { fail "no drawing window"; kill "$pid"; exit 1; }
set -- $(window_geometry "$window")
wx=$1 wy=$2

# Text > Font > Font Map: from the Edit menu's title, Right opens Text on Font, Right its
# submenu on Show Fonts; Font Map is two below.
choose_font_map() {
    xdotool windowfocus "$window" 2>/dev/null
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    [ -n "$(open_menu "$window")" ] || fail "the click on the menu bar opens no menu"
    xdotool key Right
    settle
    xdotool key Right
    settle
    xdotool key Down Down Return
    settle
}
choose_font_map
fm=$(window_named "Font Map") || { fail "Text > Font > Font Map shows no window"; kill "$pid"; exit 1; }
# It opens where palettes open, clear of the drawing window's menu bar and the Tools palette.
set -- $(window_geometry "$fm")
echo "the font map opens at $1 $2"
[ "$2" -gt $((wy + 20)) ] || fail "the font map opens over the drawing window's menu bar at $1 $2"
if tools=$(window_named "Tools"); then
    set -- $(window_geometry "$fm") $(window_geometry "$tools")
    [ "$1" -ge $(($5 + $7)) ] || [ "$2" -ge $(($6 + $8)) ] || fail "the font map opens over the Tools palette at $1 $2"
fi
xdotool windowmove "$fm" 1100 540
settle
set -- $(window_geometry "$fm")
fx=$1 fy=$2
# The window's controls, laid out in its 460 x 360 frame.
click_in_window() {
    xdotool windowraise "$fm"
    settle
    xdotool mousemove $((fx + $1)) $((fy + $2)) click 1
    settle
}
# The family pop-up's last family (the families are in name order).
pick_family() {
    click_in_window 50 309
    xdotool key Up Return
    settle
}

# Import is the focus of a new set; type the name, pick a family, Add.
click_in_window 270 309
xdotool type "Foo Sans"
settle
pick_family
click_in_window 409 337
set -- $(rows "Foo Sans")
family="$2"
[ "$1" = 1 ] && [ "$family" != "-" ] || fail "Add wrote no row for Foo Sans: $(cat "$set_file" 2>/dev/null)"

# File > Open of the fixture while the window shows.
open_fixture() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    xdotool key --clearmodifiers ctrl+o
    settle
    xdotool type "$work/$1.svg"
    xdotool key Return
    settle
}
open_fixture fonts
# The drawing's window maps after the dialog's Return is handled, later on a busy machine.
drawing=$(window_named "fonts.svg")
[ -n "$drawing" ] || fail "File > Open shows no drawing window"
first_drawing="$drawing"
set -- $(window_geometry "${drawing:-$window}")
xwd -root -silent >"$work/first.xwd"
first=$(lines "$work/first.xwd" "$1" "$2")

set -- $(rows "Bar Serif")
[ "$1" = 1 ] && [ "$2" = "-" ] || fail "the set file holds no row for Bar Serif without a system font: $*"
sheet=$(window_named "Font Analysis") || fail "no font analysis sheet after the import"
# The sheet opens on the font map window, which was moved to 1100 540.
if [ -n "$sheet" ]; then
    set -- $(window_geometry "$sheet")
    echo "the font analysis sheet opens at $1 $2"
    [ $(($1 + $3)) -gt 1100 ] && [ $(($2 + $4)) -gt 540 ] || fail "the font analysis sheet opens away from the font map at $1 $2"
fi
# Tool windows and their sheets show black in grabs of this display: what the sheet lists, and
# how it marks and adds rows, is checked by the window's own tests.
if [ -n "$sheet" ]; then
    xdotool windowfocus --sync "$sheet" 2>/dev/null
    xdotool key Escape
    settle
fi

# The Bar Serif row (the second) selected: its name comes into the field; the family, Replace.
click_in_window 100 76
xdotool key Down
settle
pick_family
click_in_window 409 337
set -- $(rows "Bar Serif")
[ "$2" = "$family" ] || fail "Replace gave Bar Serif \"$2\", not \"$family\""

# The window toggled off by its item, the drawing opened again: both lines are in the family
# picked; the first open drew the second otherwise.
# The menus of the drawing window in front.
window="${first_drawing:-$window}"
set -- $(window_geometry "$window")
wx=$1 wy=$2
choose_font_map
wait_until 20 window_gone "Font Map" || fail "Text > Font > Font Map leaves the window open"
open_fixture again
drawing=$(window_named "again.svg")
[ -n "$drawing" ] || fail "the second File > Open shows no drawing window"
xdotool windowmove "${drawing:-$window}" 300 40
settle
set -- $(window_geometry "${drawing:-$window}")
xwd -root -silent >"$work/second.xwd"
second=$(lines "$work/second.xwd" "$1" "$2")
set -- $first
if [ "$#" -ne 4 ]; then
    fail "the first open shows no two lines of text: $first"
elif close "$1" "$3" && close "$2" "$4"; then
    fail "before Replace both lines look alike ($first): the check would prove nothing"
fi
set -- $second
if [ "$#" -ne 4 ] || ! close "$1" "$3" || ! close "$2" "$4"; then
    fail "after Replace the Bar Serif line is not drawn in the picked family: $second (first open $first)"
fi

kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    cat "$set_file" 2>/dev/null
    exit 1
fi
rm -rf "$work"
echo "The font map window: Add, the analysis sheet after an SVG import, Replace and the text drawn in the family: ok"
