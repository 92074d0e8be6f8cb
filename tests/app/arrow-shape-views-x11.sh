#!/bin/sh
# The arrows palette's shape editor views through the real program on the X11 platform, as a
# user drives them: a drawing of one line is opened and the line selected, Tools > Arrows opened
# and its Custom tab chosen; the line is dragged out of the canvas onto the start page's view. The
# drop lands on the working page (a grab of the palette shows the working view with the outline's
# handles) and is recorded in a fresh ArrowsHistory.plist. The outline is then dragged out of the
# working view back onto the canvas, which makes a new path of it: the saved drawing holds two
# paths. Run under xvfb-run with the program, the drawing and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
export LC_MEASUREMENT=en_US.UTF-8

# The pixels of a window grab's rectangle near the vertex handles' blue.
cat >"$work/handles.py" <<'PY'
import sys
import screenprobe as probe
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
def blue(p):
    return p and abs(p[0] - 51) < 30 and abs(p[1] - 115) < 30 and p[2] > 190
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if blue(pixel(x, y))))
PY

# The number of entries of the history file, and of paths in a saved drawing.
history_entries() {
    python3 -c 'import plistlib, sys; print(len(plistlib.load(open(sys.argv[1], "rb"))))' "$1" 2>/dev/null || echo 0
}
saved_paths() {
    python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["CLVLayersList"][0]["GraphicsList"]))' "$1"
}

source="$work/one-line.vlojson"
cp "$drawing" "$source"
history="$XDG_DATA_HOME/velloran/ArrowsHistory.plist"
if open_beside_palette "$source"; then
    # A smaller drawing window, so that the palette can sit beside its canvas.
    xdotool windowsize "$window" 640 700
    settle
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # The line runs from (150, 300) to (450, 300) on the page, a pixel a point.
    lx=$(($1 + 300)) ly=$(($2 + 300))
    xdotool key --clearmodifiers ctrl+a
    settle
    # Tools: the sixth title of the menu bar; Arrows is its thirteenth row.
    click_at $((wx + 256)) $((wy + 8))
    tools=$(open_menu "$window")
    if [ -n "$tools" ]; then
        set -- $(window_geometry "$tools")
        click_at $(($1 + 60)) $(($2 + 2 + 12 * ($4 - 4) / 24 + 11))
    fi
    if arrows=$(window_named "Arrows"); then
        xdotool windowmove "$arrows" 920 0
        settle
        set -- $(window_geometry "$arrows")
        ax=$1 ay=$2
        # The Custom tab; its start page shows first, its view in the middle of the page.
        click_at $((ax + 158)) $((ay + 22))
        vx=$((ax + 176)) vy=$((ay + 187))
        # The line is dragged out of the canvas and dropped on the start page's view.
        xdotool mousemove "$lx" "$ly" mousedown 1
        steps=1
        while [ "$steps" -le 16 ]; do
            xdotool mousemove $((lx + (vx - lx) * steps / 16)) $((ly + (vy - ly) * steps / 16))
            settle
            steps=$((steps + 1))
        done
        settle
        xdotool mousemove "$vx" "$vy"
        settle
        xdotool mouseup 1
        settle
        [ "$(history_entries "$history")" = 1 ] || fail "the drop recorded no outline ($(history_entries "$history"))"
        xwd -id "$arrows" -silent >"$work/dropped.xwd"
        # The working view's handles, at the ends of the outline fitted across the view.
        handles=$(python3 "$work/handles.py" "$probe" "$work/dropped.xwd" 100 100 252 250)
        [ "${handles:-0}" -gt 20 ] || fail "the working view shows no outline's handles ($handles)"

        # Out of the working view (away from its handles) onto the canvas below the line.
        cx=$((lx - 100)) cy=$((ly + 200))
        xdotool mousemove "$vx" $((vy + 20)) mousedown 1
        steps=1
        while [ "$steps" -le 16 ]; do
            xdotool mousemove $((vx + (cx - vx) * steps / 16)) $((vy + 20 + (cy - vy - 20) * steps / 16))
            settle
            steps=$((steps + 1))
        done
        settle
        xdotool mousemove "$cx" "$cy"
        settle
        xdotool mouseup 1
        settle
    else
        fail "Tools > Arrows shows no Arrows palette"
    fi
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
    save_drawing
    [ "$(saved_paths "$source")" = 2 ] || fail "the outline dragged onto the canvas made no path ($(saved_paths "$source"))"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrow shape views: all shown" || echo "arrow shape views: $failures failed (in $work)"
exit "$failures"
