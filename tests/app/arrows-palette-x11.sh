#!/bin/sh
# The arrows palette through the real program on the X11 platform, as a user would: a drawing of
# one line is opened, the line selected with Select All, the toolbar's "Open Both" preset clicked
# (the toolbar configured to hold that item first), then Tools > Arrows opened, "Open Diamond"
# chosen in its form pop-up and 20 typed for the size. A grab of the screen shows heads wider than
# the line at both of its ends and the saved file holds the arrow; Edit > Undo (its key) takes the
# size back (the grab shows the heads small again) and the file saved again says so. Run under xvfb-run with the program, the drawing
# and screen-probe.
set -u
program="$1"
drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"
# Lengths in points, as a user in the United States types them.
export LC_MEASUREMENT=en_US.UTF-8


# The drawing windows' toolbar holds the preset as its first item.
mkdir -p "$XDG_CONFIG_HOME/velloran"
cat >"$XDG_CONFIG_HOME/velloran/Velloran.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>DocumentToolbar</key><dict><key>ItemIdentifiers</key>
<array><string>CLVArrow2BothToolbarItemIdentifier</string></array></dict></dict></plist>
PLIST

# The saved line's arrow: form, ends and size, from the drawing's archive store.
saved_arrow() {
    saved_first_arrow "$source" | python3 -c '
import json, sys
arrow = json.load(sys.stdin)
print(arrow.get("ArrowForm"), arrow.get("ArrowFrontEnd"), arrow.get("ArrowBackEnd"), arrow.get("ArrowSize"))'
}

# Marks above the line (away from its own two pixels) just inside each end, where a diamond 20
# long and 20 wide crosses, and none above its middle.
heads_shown() {
    xwd -root -silent >"$work/$1.xwd"
    start=$(marked_pixels "$work/$1.xwd" $((lx0 + 6)) $((ly - 9)) $((lx0 + 14)) $((ly - 3)))
    end=$(marked_pixels "$work/$1.xwd" $((lx1 - 14)) $((ly - 9)) $((lx1 - 6)) $((ly - 3)))
    middle=$(marked_pixels "$work/$1.xwd" $((lx0 + 140)) $((ly - 9)) $((lx0 + 160)) $((ly - 3)))
    [ "${start:-0}" -gt 4 ] && [ "${end:-0}" -gt 4 ] && [ "${middle:-1}" -eq 0 ]
}

source="$work/one-line.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xwd -root -silent >"$work/start.xwd"
    corner=$(python3 "$probe" "$work/start.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${corner:-$wx $wy}
    # The line runs from (150, 300) to (450, 300) on the page, a pixel a point.
    lx0=$(($1 + 150)) lx1=$(($1 + 450)) ly=$(($2 + 300))
    python3 "$probe" "$work/start.xwd" line "$lx0" "$ly" "$lx1" "$ly" >/dev/null || fail "the line does not show"

    xdotool key --clearmodifiers ctrl+a
    settle
    # The toolbar's first item, under the menu bar.
    click_at $((wx + 43)) $((wy + 42))
    if open_arrows_palette; then
        # The form pop-up opens its list; typing finds the form and Return chooses it.
        click_at $((ax + 209)) $((ay + 55))
        xdotool type --delay 30 "Open Diamond"
        xdotool key Return
        settle
        # The size field.
        click_at $((ax + 269)) $((ay + 137))
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 30 "20"
        xdotool key Return
        settle
        heads_shown sized || fail "no open diamonds at both ends of the line ($start, $end, middle $middle)"
    fi

    # The keys go to the drawing window again (a palette field would take Ctrl+Z as its own).
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
    save_drawing
    [ "$(saved_arrow)" = "Open Diamond YES YES 20" ] || fail "the saved arrow is $(saved_arrow)"
    xdotool key --clearmodifiers ctrl+z
    settle
    # Heads of size 8 end before the marked places.
    heads_shown undone
    [ "${start:-1}" -eq 0 ] && [ "${end:-1}" -eq 0 ] || fail "Undo leaves the large heads ($start, $end)"
    save_drawing
    [ "$(saved_arrow)" = "Open Diamond YES YES 8" ] || fail "after Undo the saved arrow is $(saved_arrow)"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "arrows palette: all shown" || echo "arrows palette: $failures failed (in $work)"
exit "$failures"
