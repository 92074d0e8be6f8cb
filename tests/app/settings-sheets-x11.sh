#!/bin/sh
# The cursor and theme sheets of the settings window in the real program on the X11 platform, as
# a user meets them: Ctrl+, shows the window; its Theme button (focused as the window shows,
# Space) opens the theme sheet, Down chooses "Sierra" and Return (OK) stores it as the current
# theme and in the themes file, and the Tools palette shows the colour icons at once (pixels: many
# saturated ones where the monochrome icons had few); after Ctrl+Q a second launch's too; there
# the Cursor button (Tab, Space) opens the cursor sheet, and 300 typed into the primary width
# field and Return (OK) store "PrimaryWidth" 3 with the "UseCursorSettings.calvorn" mark.
# Run under xvfb-run with a window manager, the program, an empty drawing and screen-probe.
set -u
program="$1"
empty_drawing="$2"
probe="$3"
. "$(dirname "$0")/x11-script.sh"

defaults="$XDG_CONFIG_HOME/velloran/Velloran.plist"

# The entry KEY of the stored application state as JSON, or "none".
stored_state() {
    python3 - "$defaults" "$1" <<'PY'
import json, plistlib, sys
try:
    states = plistlib.load(open(sys.argv[1], "rb")).get("ApplicationStates.Calvorn", {})
except Exception:
    states = {}
print(json.dumps(states[sys.argv[2]]) if sys.argv[2] in states else "none")
PY
}

# The stored entry KEY once it holds FIELD, waited for up to 10 s.
wait_for_state() {
    wait_until 20 state_holds "$1" "$2"
    echo "$found"
}
state_holds() {
    found=$(stored_state "$1")
    case "$found" in *"$2"*) return 0 ;; esac
    return 1
}

# How many pixels of the Tools palette are strongly coloured (a channel spread above 90).
tools_colour_pixels() {
    palette=$(window_named "Tools") || { echo 0; return; }
    settle
    xwd -id "$palette" -silent >"$work/tools.xwd"
    python3 - "$probe" "$work/tools.xwd" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
width, height, pixel = probe.read_xwd(sys.argv[2])
print(sum(1 for y in range(height) for x in range(width) if (p := pixel(x, y)) and max(p) - min(p) > 90))
PY
}

# Presses KEYS in the settings window (the toolbar's buttons take the focus in their order: Theme,
# Cursor, Touch Pad...; Space presses the one focused) until the sheet TITLE shows; its window id.
open_sheet() {
    xdotool windowactivate --sync "$settings" 2>/dev/null || xdotool windowfocus "$settings"
    settle
    xdotool key --clearmodifiers $1
    window_named "$2"
}

source="$work/drawing.vlojson"
cp "$empty_drawing" "$source"
open_beside_palette "$source" || script_end "unreachable"
monochrome=$(tools_colour_pixels)

# Ctrl+, in the drawing window; the settings window's id, or empty.
show_settings() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --clearmodifiers ctrl+comma
    settings=$(window_named "Settings") || { fail "Ctrl+, shows no settings window"; return 1; }
    settle
}

# The first launch: the Theme button has the focus as the window shows; Space opens its sheet.
if show_settings; then
    if theme_sheet=$(open_sheet "space" "User Interface Theme"); then
        xdotool windowactivate --sync "$theme_sheet" 2>/dev/null
        settle
        # The theme pop-up has the focus on "Tahoe"; the next item is "Sierra".
        xdotool key --clearmodifiers Down
        settle
        xdotool key --clearmodifiers Return
        stored=$(wait_for_state "UserInterfaceTheme" "Sierra")
        case "$stored" in *'"IconTheme": "Color"'*) ;; *) fail "the theme stored is $stored" ;; esac
        [ -f "$XDG_DATA_HOME/velloran/UserInterfaceTheme.plist" ] || fail "no themes file in the application's folder"
        # The Tools palette takes the colour icons at once, without a relaunch.
        tries=0
        while [ "$(tools_colour_pixels)" -le $((monochrome + 200)) ]; do
            [ "$tries" -lt 20 ] || { fail "OK on Sierra leaves the Tools palette's icons as they were until a relaunch"; break; }
            tries=$((tries + 1))
        done
    else
        fail "the Theme button opens no theme sheet"
    fi
fi
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+q
wait "$pid" 2>/dev/null

# The second launch shows the colour icons; Tab moves from Theme to the Cursor button.
"$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
pid=$!
window=$(window_named "$(basename "$source")") || fail "no drawing window at the second launch"
coloured=$(tools_colour_pixels)
[ "$coloured" -gt $((monochrome + 200)) ] || fail "the Tools palette shows $coloured coloured pixels after Sierra, $monochrome before"
if [ -n "$window" ] && show_settings; then
    if cursor_sheet=$(open_sheet "Tab space" "Cursor Settings"); then
        xdotool windowactivate --sync "$cursor_sheet" 2>/dev/null
        settle
        # OK, the default button, has the focus: Cancel, Help, the primary colour well, its dash
        # box and slider come before the primary width field.
        xdotool key --clearmodifiers Tab Tab Tab Tab Tab Tab ctrl+a
        xdotool type --delay 30 "300"
        xdotool key --clearmodifiers Return
        stored=$(wait_for_state "CursorSettingsDefaults.Calvorn" "UseCursorSettings")
        python3 - "$stored" <<'PY' || fail "the cursor settings stored are $stored"
import json, sys
stored = json.loads(sys.argv[1]) if sys.argv[1] != "none" else {}
sys.exit(0 if stored.get("PrimaryWidth") == "3" and stored.get("UseCursorSettings.calvorn") == "YES" else 1)
PY
    else
        fail "the Cursor button opens no cursor sheet"
    fi
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

script_end "unreachable"
monochrome=$(tools_colour_pixels)

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --clearmodifiers ctrl+comma
if settings=$(window_named "Settings"); then
    settle
    if cursor_sheet=$(open_sheet "Tab space" "Cursor Settings"); then
        xdotool windowactivate --sync "$cursor_sheet" 2>/dev/null
        settle
        # The primary colour well has the focus; three tabs reach the primary width field.
        xdotool key --clearmodifiers Tab Tab Tab ctrl+a
        xdotool type --delay 30 "300"
        xdotool key --clearmodifiers Return
        stored=$(wait_for_state "CursorSettingsDefaults.Calvorn" "UseCursorSettings")
        python3 - "$stored" <<'PY' || fail "the cursor settings stored are $stored"
import json, sys
stored = json.loads(sys.argv[1]) if sys.argv[1] != "none" else {}
sys.exit(0 if stored.get("PrimaryWidth") == "3" and stored.get("UseCursorSettings.calvorn") == "YES" else 1)
PY
    else
        fail "the Cursor button opens no cursor sheet"
    fi
    settle
    if theme_sheet=$(open_sheet "shift+Tab space" "User Interface Theme"); then
        xdotool windowactivate --sync "$theme_sheet" 2>/dev/null
        settle
        # The theme pop-up has the focus on "Tahoe"; the next item is "Sierra".
        xdotool key --clearmodifiers Down
        settle
        xdotool key --clearmodifiers Return
        stored=$(wait_for_state "UserInterfaceTheme" "Sierra")
        case "$stored" in *'"IconTheme": "Color"'*) ;; *) fail "the theme stored is $stored" ;; esac
        [ -f "$XDG_DATA_HOME/velloran/UserInterfaceTheme.plist" ] || fail "no themes file in the application's folder"
    else
        fail "the Theme button opens no theme sheet"
    fi
else
    fail "Ctrl+, shows no settings window"
fi

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
settle
xdotool key --clearmodifiers ctrl+q
wait "$pid" 2>/dev/null

"$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
pid=$!
window_named "$(basename "$source")" >/dev/null || fail "no drawing window at the second launch"
coloured=$(tools_colour_pixels)
[ "$coloured" -gt $((monochrome + 200)) ] || fail "the Tools palette shows $coloured coloured pixels after Sierra, $monochrome before"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

script_end "the cursor and theme sheets store their settings, and Sierra's colour icons show after a restart"
