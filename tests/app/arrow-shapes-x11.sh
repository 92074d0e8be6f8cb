#!/bin/sh
# The arrows palette's custom-shape pages through the real program on the X11 platform, as a user
# would, with a fresh data folder: a drawing of one line is opened and selected, Tools > Arrows
# opened, its Custom tab and End page chosen and the page's Custom box checked. A grab shows a
# head at the line's end and none at its start, the page's editor shows the outline, and the
# saved file holds the end shape, switched on. Unchecking the box puts the outline on the working
# page: "ArrowsHistory.plist" appears holding it. Launched again, the working page shows it from
# the history. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
export LC_MEASUREMENT=en_US.UTF-8
history="$XDG_DATA_HOME/velloran/ArrowsHistory.plist"

# Dark pixels of a rectangle of a grab (the outlines and heads are drawn dark; the editor's
# frame and the page are light).
cat >"$work/dark.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 3 * 160))
PY
dark() {
    python3 "$work/dark.py" "$probe" "$@"
}

# The saved line's end shape: its flag and whether it has an outline.
saved_end_shape() {
    python3 - "$source" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
line = document["CLVLayersList"][0]["GraphicsList"][0]
arrow = line.get("ClBezArrow")
if isinstance(arrow, str):
    stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
    store = next(s for s in stores if s["Class_Store"] == "CLVArrow")
    arrow = next(m for b in store["Match_Hashes"] if b["BinIndex"] == arrow for m in b["BinMatches"])
shape = (arrow or {}).get("EndArrowShape") or {}
print(shape.get("ShapeIsOn"), "outline" if shape.get("ArrowShapePath") else "none")
PY
}

# Tools > Arrows (unless the palette came back open from the last run), and the palette's Custom
# tab: sets arrows, ax, ay.
open_custom_pages() {
    arrows=$(xdotool search --onlyvisible --name "^Arrows\$" 2>/dev/null | head -n 1)
    if [ -z "$arrows" ]; then
        click_at $((wx + 256)) $((wy + 8))
        tools=$(open_menu "$window")
        [ -n "$tools" ] || { fail "the Tools menu does not open"; return 1; }
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 12 * ($4 - 4) / 24 + 11))
    fi
    arrows=$(window_named "Arrows") || { fail "Tools > Arrows shows no Arrows palette"; return 1; }
    set -- $(window_geometry "$arrows")
    ax=$1 ay=$2
    click_at $((ax + 158)) $((ay + 22))
}
# A shape page's tab: 0 start, 1 along, 2 end, 3 working.
choose_page() {
    set -- 47 103 156 216 "$1"
    eval "x=\${$(($5 + 1))}"
    click_at $((ax + x)) $((ay + 85))
}
# The palette's own grab, and the dark pixels of its editor view.
editor_marks() {
    xwd -id "$arrows" -silent >"$work/$1.xwd"
    dark "$work/$1.xwd" 108 134 245 241
}

source="$work/one-line.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # The line runs from (150, 300) to (450, 300) on the page, a pixel a point.
    lx0=$(($1 + 150)) lx1=$(($1 + 450)) ly=$(($2 + 300))
    xdotool key --clearmodifiers ctrl+a
    settle
    if open_custom_pages; then
        choose_page 2
        [ "$(editor_marks before)" -eq 0 ] || fail "the end page shows an outline before there is a shape"
        # The page's Custom box.
        click_at $((ax + 33)) $((ay + 111))
        marks=$(editor_marks checked)
        [ "${marks:-0}" -gt 20 ] || fail "the end page's editor shows no outline ($marks)"
        xwd -root -silent >"$work/canvas.xwd"
        # Marks just above the line (away from its own two rows) inside its end, none at its start.
        end=$(dark "$work/canvas.xwd" $((lx1 - 9)) $((ly - 4)) $((lx1 - 1)) $((ly - 1)))
        start=$(dark "$work/canvas.xwd" $((lx0 + 1)) $((ly - 4)) $((lx0 + 9)) $((ly - 1)))
        [ "${end:-0}" -gt 1 ] && [ "${start:-1}" -eq 0 ] || fail "no head at the line's end alone (end $end, start $start)"

        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        settle
        save_drawing
        [ "$(saved_end_shape)" = "YES outline" ] || fail "the saved end shape is $(saved_end_shape)"

        [ ! -e "$history" ] || fail "the history was written before anything was recorded"
        click_at $((ax + 33)) $((ay + 111))
        grep -q "ArrowShapePath" "$history" 2>/dev/null || fail "unchecking the box records no outline in $history"
        choose_page 3
        marks=$(editor_marks working)
        [ "${marks:-0}" -gt 20 ] || fail "the working page shows no outline ($marks)"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null

    # A new run reads the history when the working page is first shown.
    if open_beside_palette "$source"; then
        if open_custom_pages; then
            choose_page 3
            marks=$(editor_marks restarted)
            [ "${marks:-0}" -gt 20 ] || fail "after a restart the working page shows no outline ($marks)"
        fi
        kill "$pid"
        wait "$pid" 2>/dev/null
    fi
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrow shapes: all shown" || echo "arrow shapes: $failures failed (in $work)"
exit "$failures"
