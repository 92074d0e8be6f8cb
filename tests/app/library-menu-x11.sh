#!/bin/sh
# The Library menu in the real program on the X11 platform, under a window manager, driven as a
# user drives it, from empty settings and data folders: the first launch installs the six tool
# libraries and the automation interface lists them first, in the menu. A library is made of the
# drawing's rectangle (File > New Library, the add button); Format > Transfer... edits its element,
# chosen by its row in the Name presentation: Use Instructions on, Size Large Screen; saved with
# Ctrl+S, it is added with Library > Add Library..., copied into the user's library folder and
# listed after the tool libraries. Its element chosen from its Library submenu lands as the
# rectangle in a uniform-scale group, centred on the visible canvas and 0.7 of it, in the saved
# drawing and by the canvas's pixels. The palette switched to Button, its button clicked and a
# drag on the page place one rectangle of the dragged size. The stored configuration names the
# seven libraries, and a configuration naming only missing files loads nothing, says nothing and
# drops the paths at the next launch. Menus and tool windows are checked by their state (Xvfb
# grabs them black), the drawing by its saved file and its pixels.
# Run under with-display.sh and with-window-manager.sh with the program, a drawing of one
# rectangle and the screen probe.
set -u
program="$1"
rectangle="$2"
probe="$3"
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
    wait_until 20 curl -s -o /dev/null "http://127.0.0.1:$port/" || { fail "nothing answers on port $port"; return 1; }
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
# The saved drawing's graphic N (from 0): "CLASS X Y WIDTH HEIGHT MEMBERS", MEMBERS the classes of
# a group's graphics joined with commas.
saved_graphic() {
    python3 - "$1" "$2" <<'PY'
import json, re, sys
graphics = [g for l in json.load(open(sys.argv[1]))["CLVLayersList"] for g in l.get("GraphicsList", [])]
g = graphics[int(sys.argv[2])]
numbers = [float(n) for n in re.findall(r"-?[0-9.]+(?:e-?[0-9]+)?", g.get("Bounds", ""))]
members = ",".join(m.get("Class", "?") for m in g.get("GroupGraphics", g.get("Graphics", [])))
print(g.get("Class"), *numbers, members or "-")
PY
}
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    settle
}
# The Library menu opened from its title in the drawing window: prints the menu.
open_library_menu() {
    activate "$window"
    open_menu_titled "$window" Library $(xdotool search --onlyvisible --name "^(Tools|rect|Untitled)\$" 2>/dev/null)
}
quit_program() {
    activate "$window"
    xdotool key --clearmodifiers ctrl+q
    wait_until 20 process_gone "$pid"
    kill -0 "$pid" 2>/dev/null && { fail "Ctrl+Q did not quit"; kill -TERM "$pid"; }
    wait "$pid" 2>/dev/null
    pid=
}

"$program" -platform xcb "$work/one.vlojson" >"$work/run.log" 2>&1 &
pid=$!
await_server || { kill "$pid"; script_end ""; }
window=$(front_drawing_window "one.vlojson") || { fail "no drawing window"; kill "$pid"; script_end ""; }
# Narrow enough that the palettes, at the screen's right, keep clear of the canvas.
xdotool windowsize "$window" 820 760
settle
set -- $(window_geometry "$window")
wx=$1 wy=$2
drawing=$(api GET /v1/drawings | python3 -c 'import json, sys; print(json.load(sys.stdin)["drawings"][0]["uuid"])')
drawing_size=$(api GET /v1/drawings | python3 -c 'import json, sys
s = json.load(sys.stdin)["drawings"][0]["drawingSize"]; print(s["width"], s["height"])')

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
settle
file_menu=$(open_menu "$window" $(xdotool search --onlyvisible --name "^Tools\$" 2>/dev/null))
[ -n "$file_menu" ] || fail "the click on the menu bar opens no menu"
set -- $(window_geometry "$file_menu")
xdotool mousemove $(($1 + 60)) $(($2 + 4 + 22 * 2 + 11)) click 1
library=$(window_named "Untitled") || { fail "File > New Library shows no palette"; kill "$pid"; script_end ""; }
settle
xdotool windowmove "$library" 1110 400
settle
activate "$window"
xdotool key --clearmodifiers ctrl+a
settle
set -- $(window_geometry "$library")
lx=$1 ly=$2 lw=$3 lh=$4
xdotool mousemove $((lx + 8 + (lw - 24) / 6)) $((ly + lh - 64 + 13)) click 1
settle

# Format > Transfer... (the Format menu's nineteenth item), then the element's row in the Name
# presentation (the first below the preview and the header): the palette edits that element.
activate "$window"
xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
settle
format_menu=$(open_menu "$window" "$library" $(xdotool search --onlyvisible --name "^Tools\$" 2>/dev/null))
if [ -n "$format_menu" ]; then
    set -- $(window_geometry "$format_menu")
    # Nineteen rows of one height and two thin separators: Transfer... is the last row.
    xdotool mousemove $(($1 + 40)) $(($2 + $4 - 4 - ($4 - 4) / 19 / 2)) click 1
    settle
fi
if transfer=$(window_named "Transfer"); then
    xdotool windowmove "$transfer" 1010 20
    settle
    activate "$library"
    xdotool mousemove $((lx + 37)) $((ly + 158)) click 1
    settle
    set -- $(window_geometry "$transfer")
    tx=$1 ty=$2
    # Use Instructions, the Instructions tab, and Large Screen after Medium Screen in Size.
    xdotool mousemove $((tx + 15)) $((ty + 79)) click 1
    settle
    xdotool mousemove $((tx + 117)) $((ty + 109)) click 1
    settle
    xdotool mousemove $((tx + 170)) $((ty + 218)) click 1
    settle
    xdotool key Down Return
    settle
else
    fail "Format > Transfer... shows no Transfer palette"
fi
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
python3 - "$work/rect.vlojsonlib" <<'PY' || fail "the saved element does not carry the transfer set in the palette"
import json, sys
element = json.load(open(sys.argv[1]))["LibCollection"]["LibElements"][0]
transfer = element["GraphicElement"].get("CLVTransfer") or next(
    (v for v in element["GraphicElement"].values() if isinstance(v, dict) and "SizeTransfer" in v), {})
sys.exit(0 if transfer.get("SizeTransfer") == "Large Screen" and transfer.get("UseInstructionsTransfer") == "YES" else 1)
PY

# Library > Add Library...: the file chosen in the dialog is copied into the user's folder and
# listed after the six tool libraries, in the menu.
if [ -n "$(open_library_menu)" ]; then
    xdotool key Down Return
    if dialog=$(window_named "Add Library"); then
        activate "$dialog"
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/rect.vlojsonlib"
        xdotool key --clearmodifiers Return
        settle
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
    for step in $(seq 9); do xdotool key Down; settle; done
    xdotool key Right
    settle
    xdotool key Return
    settle
else
    fail "the Library menu does not open for the element"
fi
activate "$window"
xdotool key --clearmodifiers ctrl+s
settle
[ "$(graphics_in "$work/one.vlojson")" = 2 ] || fail "after the element item the drawing holds $(graphics_in "$work/one.vlojson") graphics, not two"
# The rectangle in a uniform-scale group, centred on the visible canvas (the part of the scroll
# view that the drawing's canvas fills) and 0.7 of it.
placed=$(saved_graphic "$work/one.vlojson" 1)
visible=$(api GET "/v1/drawings/$drawing/viewport" | python3 -c 'import json, sys
r = json.load(sys.stdin)["visibleRect"]; print(r["x"], r["y"], r["width"], r["height"])')
python3 - $placed $visible $drawing_size <<'PY' || fail "the placed graphic ($placed) is not the rectangle centred in the visible canvas ($visible of $drawing_size) at 0.7 of it"
import sys
kind, x, y, w, h, members = sys.argv[1], *map(float, sys.argv[2:6]), sys.argv[6]
vx, vy, vw, vh, dw, dh = map(float, sys.argv[7:13])
left, top, right, bottom = max(vx, 0), max(vy, 0), min(vx + vw, dw), min(vy + vh, dh)
cw, ch = right - left, bottom - top
centred = abs(x + w / 2 - (left + cw / 2)) <= 2 and abs(y + h / 2 - (top + ch / 2)) <= 2
share = max(w / cw, h / ch)
sys.exit(0 if kind == "CLVUniformScaleInteractive" and members == "CLVRectangle" and centred and abs(share - 0.7) <= 0.01 else 1)
PY
# On the canvas: the page's corner found from an empty part of it, then the outline there.
xwd -root -silent > "$work/screen.xwd"
if corner=$(python3 "$probe" "$work/screen.xwd" page-origin $((wx + 15)) $((wy + 400))); then
    set -- $corner $placed
    zoom=$(api GET "/v1/drawings/$drawing/viewport" | python3 -c 'import json, sys; print(json.load(sys.stdin)["zoom"])')
    edges=$(python3 -c 'import sys; cx, cy, x, y, w, h, z = map(float, sys.argv[1:]); s = z / 100
print(*(round(v) for v in (cx + x * s, cy + y * s, cx + (x + w) * s, cy + (y + h) * s)))' $1 $2 $4 $5 $6 $7 "$zoom")
    python3 "$probe" "$work/screen.xwd" rect $edges >/dev/null || fail "the canvas does not picture the placed rectangle at $edges"
else
    fail "no page on the screen"
fi

# The palette switched to Button (the pop-up's third item); the element's button, the first of
# four cells in the window's one row, clicked; a drag on the page places the rectangle over the
# dragged box.
activate "$library"
set -- $(window_geometry "$library")
xdotool mousemove $(($1 + 75)) $(($2 + $4 - 21)) click 1
settle
xdotool key Down Down Down Return
settle
set -- $(window_geometry "$library")
xdotool mousemove $(($1 + $3 / 8)) $(($2 + $4 / 2)) click 1
settle
# Dragged in the rectangle's own proportions (5 : 2), which its uniform-scale group keeps.
set -- $corner
drag $(($1 + 40)) $(($2 + 520)) $(($1 + 190)) $(($2 + 580))
activate "$window"
xdotool key --clearmodifiers ctrl+s
settle
[ "$(graphics_in "$work/one.vlojson")" = 3 ] || fail "after the button and the drag the drawing holds $(graphics_in "$work/one.vlojson") graphics, not three"
dragged=$(saved_graphic "$work/one.vlojson" 2)
# A uniform-scale item is first put with the far corner of its first size (5 % of the visible
# canvas) on the press, and the drag takes that corner to the release: it spans the drag, and
# that first size up and to the left of the press.
python3 - $dragged $visible <<'PY' || fail "the dragged graphic is $dragged, not one rectangle spanning the drag from (40, 520) to (190, 580)"
import sys
kind, x, y, w, h, members = sys.argv[1], *map(float, sys.argv[2:6]), sys.argv[6]
first = 0.05 * float(sys.argv[9])
one = kind == "CLVRectangle" or members == "CLVRectangle"
corner = abs(x + w - 190) <= 3 and abs(y + h - 580) <= 3
spans = 150 - 3 <= w <= 150 + first + 3 and 60 - 3 <= h <= 60 + first + 3 and abs(w / h - 2.5) <= 0.05
sys.exit(0 if one and corner and spans else 1)
PY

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
