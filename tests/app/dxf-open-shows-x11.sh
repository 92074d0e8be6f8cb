#!/bin/sh
# A DXF file written by another program's writer (tests/formats/data/dxf/far-site.dxf: a site
# plan in millimetres whose lines lie some 20 m from the origin, behind an empty "Defpoints"
# layer), opened as a new user opens it: File > Open (Ctrl+O) from a drawing's window, the path
# typed, Return, then Accept on the import analysis sheet. The grab of the new window shows the
# plan's lines on its page. Run under xvfb-run with the program, the fixture and the screen probe.
set -u
program="$1"
fixture="$2"
probe="$3"
pid=
. "$(dirname "$0")/x11-script.sh"
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

cp "$(dirname "$0")/data/empty.vlojson" "$work/start.vlojson"
cp "$fixture" "$work/site.dxf"

# The dark pixels inside the drawing window WINDOW of the grab FILE, below its first 100 rows
# (the menu and toolbar).
window_ink() {
    set -- "$1" $(window_geometry "$2")
    python3 "$probe" "$1" ink "$2" $(($3 + 100)) $(($2 + $4 - 20)) $(($3 + $5 - 20))
}

if open_beside_palette "$work/start.vlojson"; then
    xdotool key --clearmodifiers ctrl+o
    if dialog=$(window_named "Open"); then
        xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
        settle
        xdotool key --clearmodifiers ctrl+a
        xdotool type --delay 20 "$work/site.dxf"
        xdotool key --clearmodifiers Return
        if site=$(front_drawing_window "site.dxf"); then
            sheet=$(window_named "DXF Import Analysis") || fail "no DXF import analysis sheet"
            if [ -n "${sheet:-}" ]; then
                xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
                settle
                # The sheet's Accept button, by its key.
                xdotool key --clearmodifiers alt+c
                settle
            fi
            xdotool windowactivate --sync "$site" 2>/dev/null || xdotool windowfocus "$site"
            set -- $(window_geometry "$site")
            xdotool mousemove $(($1 + 5)) $(($2 + 5))
            settle
            xwd -root -silent >"$work/opened.xwd"
            [ -n "${VELLORAN_GRAB_DIR:-}" ] && mkdir -p "$VELLORAN_GRAB_DIR" && cp "$work/opened.xwd" "$VELLORAN_GRAB_DIR/dxf-open-shows.xwd"
            # Ten 6 m lines at 1 : 50 are ten lines of 340 points: thousands of dark pixels.
            shown=$(window_ink "$work/opened.xwd" "$site")
            [ "${shown:-0}" -gt 1500 ] || fail "the opened DXF shows none of its lines (${shown:-no} dark pixels)"
        else
            fail "File > Open gives no window for the DXF file: $(cat "$work/run.log")"
        fi
    else
        fail "File > Open shows no dialog"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    kill "$pid"
    wait "$pid"
    pid=
fi
cmp -s "$fixture" "$work/site.dxf" || fail "the file changed"

script_end "DXF open shows the drawing under X11: all checks passed"
