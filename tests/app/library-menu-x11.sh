#!/bin/sh
# The Library menu in the real program on the X11 platform, under a window manager, driven as a
# user drives it, from empty settings and data folders: the first launch installs the six tool
# libraries and the automation interface lists them first, in the menu; a library made of the
# drawing's rectangle (File > New Library, the add button, Ctrl+S) is added with Library > Add
# Library..., copied into the user's library folder and listed after them; its element chosen
# from its Library submenu goes into the drawing; the stored configuration names the seven
# libraries, and a configuration naming only missing files loads nothing, says nothing and drops
# the paths at the next launch. Menus and tool windows are checked by their state (Xvfb grabs
# them black), the drawing by its saved file.
# Run under with-display.sh and with-window-manager.sh with the program and a drawing of one
# rectangle.
set -u
program="$1"
rectangle="$2"
. "$(dirname "$0")/x11-script.sh"
cp "$rectangle" "$work/one.vlojson"
chmod 600 "$work/one.vlojson"
tools="$XDG_DATA_HOME/velloran/MyMenuToolLibs"
user="$XDG_DATA_HOME/velloran/MyMenuUserLibs"
settings="$XDG_CONFIG_HOME/velloran/Velloran.plist"

# The automation server on a free port, with a token in the file store; nothing else stored.
token=0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
mkdir -p "$XDG_CONFIG_HOME/velloran"
(umask 077 && printf '%s' "$token" > "$XDG_CONFIG_HOME/velloran/api-token")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat > "$settings" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>ApplicationStates.Calvorn</key>
	<dict>
		<key>API_Settings.Calvorn</key>
		<dict>
			<key>API_HTTPServerOn</key>
			<string>YES</string>
			<key>API_Port</key>
			<string>$port</string>
		</dict>
	</dict>
</dict>
</plist>
PLIST
api() {
    curl -s -X "$1" -H "Authorization: Bearer $token" "http://127.0.0.1:$port$2"
}
await_server() {
    as_tries=0
    until curl -s -o /dev/null "http://127.0.0.1:$port/"; do
        as_tries=$((as_tries + 1))
        [ "$as_tries" -gt 100 ] && { fail "nothing answers on port $port"; return 1; }
        sleep 0.2
    done
}
# The listed libraries as "NAME:IN-MENU" words, in order.
listed_libraries() {
    api GET /v1/libraries | python3 -c 'import json, sys
print(" ".join("%s:%s" % (l["DisplayName"], l["inMenu"]) for l in json.load(sys.stdin)["libraries"]))'
}
# The stored configuration's entry: the key's value, paths one per line.
stored_config() {
    python3 - "$settings" "$1" <<'PY'
import plistlib, sys
states = plistlib.load(open(sys.argv[1], "rb")).get("ApplicationStates.Calvorn", {})
value = states.get("MyMenuConfig.Calvorn", {}).get(sys.argv[2], "")
print("\n".join(value) if isinstance(value, list) else value)
PY
}
graphics_in() {
    python3 -c 'import json, sys; print(sum(len(l.get("GraphicsList", [])) for l in json.load(open(sys.argv[1]))["CLVLayersList"]))' "$1"
}
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.5
}
# The Library menu opened from its title (after View) in the drawing window: prints the menu.
open_library_menu() {
    activate "$window"
    set -- $(window_geometry "$window")
    xdotool mousemove $(($1 + 345)) $(($2 + 8)) click 1
    sleep 1
    open_menu "$window" $(xdotool search --onlyvisible --name "^(Tools|rect|Untitled)\$" 2>/dev/null)
}
quit_program() {
    activate "$window"
    xdotool key --clearmodifiers ctrl+q
    qp_tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$qp_tries" -lt 50 ]; do sleep 0.2; qp_tries=$((qp_tries + 1)); done
    kill -0 "$pid" 2>/dev/null && { fail "Ctrl+Q did not quit"; kill -TERM "$pid"; }
    wait "$pid" 2>/dev/null
    pid=
}

"$program" -platform xcb "$work/one.vlojson" >"$work/run.log" 2>&1 &
pid=$!
await_server || { kill "$pid"; script_end ""; }
window=$(front_drawing_window "one.vlojson") || { fail "no drawing window"; kill "$pid"; script_end ""; }

# The first launch: six tool libraries installed, listed first and in the menu.
[ "$(ls "$tools" 2>/dev/null | grep -c '\.vlodoclib$')" = 6 ] || fail "the tool folder holds: $(ls "$tools" 2>&1)"
listed=$(listed_libraries)
for name in Charting Math Stellate Technical Tools CharacterBuilderLibrary; do
    case " $(printf '%s' "$listed" | cut -d' ' -f1-6) " in
        *" $name:True "*) ;;
        *) fail "$name is not among the first six libraries listed, in the menu: $listed" ;;
    esac
done

# A library of the rectangle: File > New Library (the File menu's third row), the rectangle
# selected and added with the band's first button, saved with Ctrl+S as rect.vlojsonlib.
set -- $(window_geometry "$window")
xdotool mousemove $(($1 + 75)) $(($2 + 8)) click 1
sleep 0.7
file_menu=$(open_menu "$window" $(xdotool search --onlyvisible --name "^Tools\$" 2>/dev/null))
[ -n "$file_menu" ] || fail "the click on the menu bar opens no menu"
set -- $(window_geometry "$file_menu")
xdotool mousemove $(($1 + 60)) $(($2 + 4 + 22 * 2 + 11)) click 1
library=$(window_named "Untitled") || { fail "File > New Library shows no palette"; kill "$pid"; script_end ""; }
sleep 1
xdotool windowmove "$library" 20 60
sleep 0.5
activate "$window"
xdotool key --clearmodifiers ctrl+a
sleep 0.5
set -- $(window_geometry "$library")
lx=$1 ly=$2 lw=$3 lh=$4
xdotool mousemove $((lx + 8 + (lw - 24) / 6)) $((ly + lh - 64 + 13)) click 1
sleep 1
activate "$library"
xdotool key --clearmodifiers ctrl+s
if dialog=$(window_named "Save As"); then
    activate "$dialog"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$work/rect"
    xdotool key --clearmodifiers Return
    library=$(window_named "rect") || fail "the palette does not take the saved library's name"
else
    fail "Ctrl+S in the untitled library's palette shows no dialog"
fi
[ -s "$work/rect.vlojsonlib" ] || fail "no rect.vlojsonlib was written"

# Library > Add Library...: the file chosen in the dialog is copied into the user's folder and
# listed after the six tool libraries, in the menu.
if [ -n "$(open_library_menu)" ]; then
    xdotool key Down Return
    if dialog=$(window_named "Add Library"); then
        activate "$dialog"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/rect.vlojsonlib"
        xdotool key --clearmodifiers Return
        sleep 1.5
    else
        fail "Library > Add Library... shows no file dialog"
    fi
else
    fail "the Library menu does not open"
fi
cmp -s "$work/rect.vlojsonlib" "$user/rect.vlojsonlib" || fail "the added library is not copied into $user"
listed=$(listed_libraries)
[ "$(printf '%s' "$listed" | cut -d' ' -f7)" = "rect:True" ] || fail "the added library is not listed seventh, in the menu: $listed"

# Its element from its submenu, the first entry after the six tools: one more graphic.
if [ -n "$(open_library_menu)" ]; then
    for step in $(seq 9); do xdotool key Down; sleep 0.1; done
    xdotool key Right
    sleep 0.8
    xdotool key Return
    sleep 1
else
    fail "the Library menu does not open for the element"
fi
activate "$window"
xdotool key --clearmodifiers ctrl+s
sleep 1.5
[ "$(graphics_in "$work/one.vlojson")" = 2 ] || fail "after the element item the drawing holds $(graphics_in "$work/one.vlojson") graphics, not two"

quit_program
# The configuration kept at quit: the seven paths, names shown, icons hidden.
[ "$(stored_config MenuLibsPaths | wc -l)" = 7 ] || fail "the stored paths are: $(stored_config MenuLibsPaths)"
stored_config MenuLibsPaths | tail -n 1 | grep -q "MyMenuUserLibs/rect.vlojsonlib$" || fail "the user library is not stored last"
[ "$(stored_config ShowNamesMyMenu)/$(stored_config ShowIconsMyMenu)" = "YES/NO" ] || fail "the stored flags are $(stored_config ShowNamesMyMenu)/$(stored_config ShowIconsMyMenu)"

# A configuration naming only missing files: the next launch loads nothing, says nothing, and
# its record drops the paths; the drawing and its settings are untouched.
rm -rf "$tools" "$user/rect.vlojsonlib"
cp "$work/one.vlojson" "$work/one.before"
"$program" -platform xcb "$work/one.vlojson" >"$work/run.log" 2>&1 &
pid=$!
await_server || { kill "$pid"; script_end ""; }
window=$(front_drawing_window "one.vlojson") || fail "no drawing window at the second launch"
listed=$(listed_libraries)
[ -z "$listed" ] || fail "missing files still list libraries: $listed"
xdotool search --onlyvisible --name "." 2>/dev/null | while read -r id; do
    xprop -id "$id" WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$id"
done | grep -q . && fail "a dialog shows at the launch over missing library files"
[ -z "$(stored_config MenuLibsPaths)" ] || fail "the stored paths are kept: $(stored_config MenuLibsPaths)"
quit_program
cmp -s "$work/one.vlojson" "$work/one.before" || fail "the drawing changed"

script_end "library menu: all checks passed"
