#!/bin/sh
# File > Open Recent through the real program on the X11 platform, on a fresh home folder: a
# drawing opened and saved with Ctrl+S, the program quit with Ctrl+Q, the desktop's list of
# recently used files (recently-used.xbel) read, an entry of another program kept in it; after
# a relaunch the File menu is opened with a click on the menu bar and the first entry of its
# Open Recent submenu chosen, which opens the drawing's window. Then the file is moved away: the
# same entry says it can no longer be found. Run under xvfb-run with the program and a drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"
mkdir -p "$XDG_DATA_HOME"

list="$XDG_DATA_HOME/recently-used.xbel"
# Another program's entry, which must survive.
cat >"$list" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///elsewhere/letter.txt" added="2024-05-01T08:00:00.000000Z" modified="2024-05-01T08:00:00.000000Z" visited="2024-05-01T08:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="Text Editor" exec="&apos;gedit %u&apos;" modified="2024-05-01T08:00:00.000000Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
EOF

cp "$drawing" "$work/plan.vlojson"
"$program" -platform xcb "$work/plan.vlojson" >"$work/run1.log" 2>&1 &
pid=$!
window=$(front_drawing_window "plan.vlojson") || { fail "no drawing window"; kill "$pid"; exit 1; }
xdotool key --clearmodifiers ctrl+s
settle
xdotool key --clearmodifiers ctrl+q
wait_until 20 process_gone "$pid"
kill -0 "$pid" 2>/dev/null && { fail "Ctrl+Q did not quit"; kill -TERM "$pid"; }
wait "$pid" 2>/dev/null

grep -q "href=\"file://$work/plan.vlojson\"" "$list" || fail "recently-used.xbel does not list the drawing: $(cat "$list")"
grep -q 'bookmark:application name="Velloran"' "$list" || fail "recently-used.xbel names no Velloran record"
grep -q 'href="file:///elsewhere/letter.txt"' "$list" || fail "the other program's entry went: $(cat "$list")"
grep -q 'name="Text Editor"' "$list" || fail "the other program's record went"

# The relaunch: an untitled drawing; File > Open Recent > its first entry.
choose_first_recent() {
    set -- $(window_geometry "$window")
    # "File", the second title of the menu bar, after the application's.
    xdotool mousemove $(($1 + 75)) $(($2 + 8)) click 1
    settle
    file_menu=$(open_menu "$window")
    [ -n "$file_menu" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    set -- $(window_geometry "$file_menu")
    # Open Recent: the fifth row of 22 points.
    xdotool mousemove $(($1 + 60)) $(($2 + 4 + 22 * 4 + 11))
    settle
    recent_menu=$(open_menu "$window" "$file_menu")
    [ -n "$recent_menu" ] || { fail "Open Recent opens no submenu"; return 1; }
    set -- $(window_geometry "$recent_menu")
    xdotool mousemove $(($1 + 40)) $(($2 + 4 + 11))
    settle
    xdotool click 1
    settle
}

"$program" -platform xcb >"$work/run2.log" 2>&1 &
pid=$!
window=$(front_drawing_window "Untitled") || { fail "no untitled window after the relaunch"; kill "$pid"; exit 1; }
if choose_first_recent; then
    window_named "plan.vlojson" >/dev/null || fail "the first Open Recent entry opens no window \"plan.vlojson\""
fi

# The file moved away: the entry says so, and leaves.
mv "$work/plan.vlojson" "$work/moved.vlojson"
window=$(window_named "plan.vlojson") || window=$(window_named "Untitled")
xdotool windowactivate --sync "$window" 2>/dev/null
settle
if choose_first_recent; then
    # The alert is a modal box: the log has its message; Return closes it.
    grep -q "can no longer be found" "$work/run2.log" || fail "no message for the moved file: $(cat "$work/run2.log")"
    xdotool key Return
    settle
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q "href=\"file://$work/plan.vlojson\"" "$list" && fail "the moved file is still in recently-used.xbel"
grep -q 'href="file:///elsewhere/letter.txt"' "$list" || fail "the other program's entry went at the end"

if [ "$failures" -ne 0 ]; then
    cat "$work/run1.log" "$work/run2.log"
    exit 1
fi
rm -rf "$work"
echo "File > Open Recent across a relaunch, and the desktop's recently used files: ok"
