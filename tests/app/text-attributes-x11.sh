#!/bin/sh
# Text > Bold and Text > Bigger through the real program on the X11 platform, as a user would: a
# drawing of a two-run DejaVu Sans text area and a text in "Foo Sans" (a family the system lacks)
# is opened, the first text area selected with a click, and both commands chosen from the Text
# menu of the menu bar. A screen grab shows the text bolder and larger; Ctrl+S writes the bold
# 13-point font while the other text still names "Foo Sans"; Undo twice and Ctrl+S give the first
# attributes back. Run under xvfb-run with the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# The fonts a JSON drawing stores (inline and in its match store) as "family size traits" lines.
cat >"$work/fonts.py" <<'PY'
import json, sys
fonts = []
def walk(value):
    if isinstance(value, dict):
        if "Family" in value:
            fonts.append("%s %g %s" % (value["Family"], float(value.get("Size", "0")), value.get("Traits", "0")))
        for inner in value.values():
            walk(inner)
    elif isinstance(value, list):
        for inner in value:
            walk(inner)
walk(json.load(open(sys.argv[1])))
print("\n".join(sorted(set(fonts))))
PY

# Chooses the ROW-th item (0 first, rows of 22 points) of the Text menu: the Edit menu opened with
# a click on its title, the arrow key moving to the Text menu beside it.
choose_text_item() {
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    edit=$(open_menu "$window")
    [ -n "$edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    xdotool key Right
    settle
    text=$(open_menu "$window" "$edit")
    [ -n "$text" ] || text=$(open_menu "$window")
    [ -n "$text" ] || { fail "the Text menu does not open"; return 1; }
    set -- $(window_geometry "$text")
    xdotool mousemove $(($1 + 40)) $(($2 + 4 + 22 * $row + 11))
    settle
    xdotool click 1
    settle
}

save_and_wait() {
    before=$(md5sum "$source")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$before" md5sum "$source"
    [ "$(md5sum "$source")" != "$before" ] || fail "Ctrl+S did not write the drawing"
    settle
}

source="$work/text.vlojson"
cp "$drawing" "$source"
python3 "$work/fonts.py" "$source" >"$work/first.fonts"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The first text area's box, from (100, 100) on the page, with room for the larger text.
    box="$((ox + 98)) $((oy + 96)) $((ox + 260)) $((oy + 124))"
    ink_before=$(python3 "$probe" "$work/before.xwd" ink $box)
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle
    row=1 choose_text_item
    row=3 choose_text_item
    # Away from the text, so that no selection knob or pointer covers it in the grab.
    xdotool mousemove $((ox + 600)) $((oy + 500)) click 1
    settle
    xwd -root -silent >"$work/after.xwd"
    ink_after=$(python3 "$probe" "$work/after.xwd" ink $box)
    [ "$ink_before" -gt 50 ] || fail "the text does not show before the commands ($ink_before dark pixels)"
    [ "$ink_after" -gt $((ink_before * 13 / 10)) ] ||
        fail "the text is not bolder and larger: $ink_before dark pixels before, $ink_after after"
    # Selected again for saving and undoing.
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle
    save_and_wait
    python3 "$work/fonts.py" "$source" >"$work/changed.fonts"
    grep -q "^DejaVu Sans 13 2$" "$work/changed.fonts" || fail "the file holds no bold 13-point DejaVu Sans: $(cat "$work/changed.fonts")"
    grep -q "^DejaVu Sans 11 2$" "$work/changed.fonts" || fail "the second run is not bold at 11 points: $(cat "$work/changed.fonts")"
    grep -q "^Foo Sans 12 0$" "$work/changed.fonts" || fail "the other text no longer names Foo Sans: $(cat "$work/changed.fonts")"
    xdotool key --clearmodifiers ctrl+z
    settle
    xdotool key --clearmodifiers ctrl+z
    settle
    save_and_wait
    python3 "$work/fonts.py" "$source" >"$work/undone.fonts"
    cmp -s "$work/first.fonts" "$work/undone.fonts" ||
        fail "after Undo twice the fonts are not the first: $(cat "$work/undone.fonts") against $(cat "$work/first.fonts")"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    exit 1
fi
rm -rf "$work"
echo "Text > Bold and Bigger from the menu bar, saved, undone and saved: ok"
