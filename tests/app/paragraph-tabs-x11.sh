#!/bin/sh
# The paragraph and tabs palettes through the real program on the X11 platform, as a user would
# meet them: a drawing with one text area (a line "Amount<tab>12" and a paragraph that wraps) is
# opened and the text selected with a click; Text > Paragraph > Paragraph... shows the paragraph
# palette, whose alignment pop-up is set to Justified; Text > Paragraph > Tabs... shows the tabs
# palette, whose + button adds a stop and whose leader pop-up gives it dots. A screen grab shows
# the wrapped line reaching the right edge of the box and dots between "Amount" and "12"; Ctrl+S
# writes the justified paragraph and the dotted leader; a second launch shows both palettes
# where they were left. Run under xvfb-run with the program, the drawing and the screen probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

# Text > Paragraph open, from the Edit menu's title on the menu bar and the arrow key beside it:
# the Text menu opens on Font, and Paragraph is five below it (Bold, Style, Bigger, Smaller,
# Paragraph); its submenu opens on Align Left, and Up from there reaches its last items.
open_paragraph_submenu() {
    xdotool mousemove $((wx + 120)) $((wy + 8)) click 1
    settle
    [ -n "$(open_menu "$window")" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    xdotool key Right
    settle
    xdotool key Down Down Down Down Down Right
    settle
}

# The palette window of that title, moved to X Y (away from the canvas's text: palettes show
# black in a grab of the whole screen) and given time to settle.
palette_at() {
    id=$(window_named "$1") || return 1
    xdotool windowmove "$id" "$2" "$3"
    settle
    echo "$id"
}

# Dark pixels of the grab in the page's rectangle X0 Y0 X1 Y1.
ink() {
    python3 "$probe" "$1" ink $((ox + $2)) $((oy + $3)) $((ox + $4)) $((oy + $5))
}

# "alignment leader" as the saved drawing holds them: any paragraph's alignment that is not
# Left, and whether a tab stop has a dots leader that is on.
cat >"$work/stored.py" <<'PY'
import json, sys
alignments, leaders = set(), []
def walk(node):
    if isinstance(node, dict):
        if "TextAlignment" in node:
            alignments.add(str(node["TextAlignment"]))
        if "TypeLeader" in node:
            leaders.append((str(node["TypeLeader"]), str(node.get("OnLeader", ""))))
        for value in node.values():
            walk(value)
    elif isinstance(node, list):
        for value in node:
            walk(value)
walk(json.load(open(sys.argv[1])))
dots = any(kind in ("Dots", "9081") and on.lower() in ("1", "yes", "true") for kind, on in leaders)
print(",".join(sorted(alignments)) or "none", "dots" if dots else "nodots:" + repr(leaders))
PY

source="$work/text.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/before.xwd"
    corner=$(python3 "$probe" "$work/before.xwd" page-origin $((wx + 40)) $((wy + 200))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    ox=$1 oy=$2
    # The box is (100, 100) to (400, 180) on the page. The end of the wrapped line's right half,
    # and the gap after "Amount" on the first line.
    line_end="375 113 398 126"
    gap="150 100 168 112"
    end_before=$(ink "$work/before.xwd" $line_end)
    gap_before=$(ink "$work/before.xwd" $gap)
    xdotool mousemove $((ox + 115)) $((oy + 108)) click 1
    settle

    # Paragraph... is the second last item of the submenu.
    open_paragraph_submenu && xdotool key Up Up Return
    settle
    if paragraph=$(palette_at "Paragraph" 900 60); then
        # The alignment pop-up at the top right of the palette: Justified is its fourth item.
        set -- $(window_geometry "$paragraph")
        xdotool mousemove $(($1 + 130)) $(($2 + 19)) click 1
        settle
        xdotool key Down Down Down Down Return
        settle
    else
        fail "Text > Paragraph > Paragraph... shows no Paragraph palette"
    fi

    # Tabs... is the last item: the + button below the table, then Dots from the leader pop-up
    # (None, Solid, Dots).
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    open_paragraph_submenu && xdotool key Up Return
    settle
    if tabs=$(palette_at "Tab" 900 360); then
        set -- $(window_geometry "$tabs")
        tx=$1 ty=$2
        xdotool mousemove $((tx + 25)) $((ty + 217)) click 1
        settle
        xdotool mousemove $((tx + 160)) $((ty + 299)) click 1
        settle
        xdotool key Down Down Return
        settle
    else
        fail "Text > Paragraph > Tabs... shows no Tab palette"
    fi

    xdotool mousemove $((ox + 600)) $((oy + 600))
    settle
    xwd -root -silent >"$work/after.xwd"
    end_after=$(ink "$work/after.xwd" $line_end)
    gap_after=$(ink "$work/after.xwd" $gap)
    echo "Justified: $end_before dark pixels at the wrapped line's end before, $end_after after"
    echo "Dots leader: $gap_before dark pixels in the gap after Amount before, $gap_after after"
    [ "$end_before" -lt 5 ] && [ "$end_after" -gt 20 ] ||
        fail "the wrapped line does not reach the box's right edge ($end_before before, $end_after after)"
    [ "$gap_before" -lt 5 ] && [ "$gap_after" -ge $((gap_before + 5)) ] ||
        fail "no leader between Amount and 12 ($gap_before before, $gap_after after)"

    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    save_drawing
    set -- $(python3 "$work/stored.py" "$source")
    echo "Stored: alignments $1, leader $2"
    case ",$1," in *,Justified,*) ;; *) fail "the saved drawing holds no justified paragraph ($1)" ;; esac
    [ "$2" = "dots" ] || fail "the saved drawing holds no dots leader that is on ($2)"
    paragraph_place=$(window_geometry "$paragraph")
    tabs_place=$(window_geometry "$tabs")
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    # The next launch shows both palettes where they were.
    "$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
    pid=$!
    window_named "$(basename "$source")" >/dev/null || fail "no drawing window at the second launch"
    settle
    for entry in "Paragraph:$paragraph_place" "Tab:$tabs_place"; do
        title=${entry%%:*}
        was=${entry#*:}
        if id=$(window_named "$title"); then
            now=$(window_geometry "$id")
            set -- $was
            wasx=$1 wasy=$2
            set -- $now
            [ "$1" -eq "$wasx" ] && [ "$2" -eq "$wasy" ] || fail "the $title palette came back at $now, not $was"
        else
            fail "the $title palette does not come back at the second launch"
        fi
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
fi

if [ "$failures" -ne 0 ]; then
    cat "$work/run.log"
    echo "kept: $work"
    exit 1
fi
rm -rf "$work"
echo "Justified text with a dotted leader from the paragraph and tabs palettes, saved and restored: ok"
