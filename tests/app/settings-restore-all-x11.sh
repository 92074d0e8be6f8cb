#!/bin/sh
# The settings window and Restore All To Factory in the real program under a window manager, as a
# user would: a drawing opened at launch, Ctrl+, shows the settings window and again hides it;
# shown once more, Restore All To Factory and the alert's default button quit the program. The
# settings then hold none of what was stored before, only what the quit path records and
# "ForceResetTextStyle" "YES"; the application folder is gone but the file a link in it pointed to
# stays; the next start, given the same drawing, opens no window for it. Run under xvfb-run with
# the program and a drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"

settings_file="$XDG_CONFIG_HOME/velloran/Velloran.plist"
mkdir -p "$XDG_CONFIG_HOME/velloran" "$XDG_DATA_HOME/velloran/themes"
cat >"$settings_file" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>Com_Calvorn_Preferences_Array</key><array><dict>
<key>Com_Calvorn_Preferences_Name</key><string>Print_set</string>
<key>Com_Calvorn_Preferences_Class</key><string>CLVGraphicStyle</string>
</dict></array>
<key>StoredBeforeTheReset</key><string>YES</string>
</dict></plist>
PLIST
echo kept >"$work/outside.txt"
ln -s "$work/outside.txt" "$XDG_DATA_HOME/velloran/link.txt"
echo theme >"$XDG_DATA_HOME/velloran/themes/UserInterfaceTheme.plist"
source="$work/two-pages.vlojson"
cp "$drawing" "$source"

# Whether the program's window of that title shows now.
showing() {
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# Waits up to 20 s for the window of that title to go.
gone() {
    wait_until 20 window_gone "$1"
}

"$program" -platform xcb "$source" >"$work/run.log" 2>&1 &
pid=$!
if window=$(window_named "two-pages.vlojson"); then
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+comma
    if settings=$(window_named "Settings"); then
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        xdotool key --clearmodifiers ctrl+comma
        gone "Settings" || fail "Ctrl+, again leaves the settings window up"
        xdotool key --clearmodifiers ctrl+comma
        settings=$(window_named "Settings") || fail "Ctrl+, shows the settings window only once"
        set -- $(window_geometry "$settings")
        # Restore All To Factory is the first button of the window's bottom row.
        click_at $(($1 + 60)) $(($2 + $4 - 20))
        if window_named "Restore All To Factory" >/dev/null; then
            xdotool key Return
        else
            fail "no confirmation of Restore All To Factory"
        fi
    else
        fail "Ctrl+, shows no settings window"
    fi
else
    fail "the drawing given at launch has no window"
fi
wait_until 20 process_gone "$pid"
if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not quit after Restore All To Factory"
    kill "$pid"
fi
wait "$pid" 2>/dev/null

python3 - "$settings_file" <<'PY' || fail "the settings after the reset: see above"
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    settings = plistlib.load(f)
problems = []
if settings.get('ForceResetTextStyle') != 'YES':
    problems.append('ForceResetTextStyle is %r' % settings.get('ForceResetTextStyle'))
for key in ('Com_Calvorn_Preferences_Array', 'StoredBeforeTheReset'):
    if key in settings:
        problems.append(key + ' is still stored')
# What the quit path records: the palette states and what it writes beside them.
left = sorted(k for k in settings if k not in ('ForceResetTextStyle', 'PanelStates.Calvorn', 'ApplicationStates.Calvorn'))
if left:
    print('also stored:', left)
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
PY
[ -e "$XDG_DATA_HOME/velloran" ] && fail "the application folder is still there: $(ls -A "$XDG_DATA_HOME/velloran")"
[ -f "$work/outside.txt" ] || fail "the file a link pointed to went with the folder"

# The next start opens no drawing it is given.
"$program" -platform xcb "$source" >"$work/run2.log" 2>&1 &
pid=$!
# Its first window, a drawing or the Tools palette, shows once the launch has run.
first_window_shows() {
    showing "Untitled" || showing "Tools"
}
wait_until 20 first_window_shows || fail "the next start shows no window"
settle
showing "two-pages.vlojson" && fail "the next start opened the drawing named on its command line"
kill "$pid"
wait "$pid" 2>/dev/null
script_end "settings window and Restore All To Factory under X11: all checks passed"
