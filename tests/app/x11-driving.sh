# Shared by the scripts that drive the program on an X display with xdotool; sourced, not run
# (x11-script.sh sources it with the scripts' shared opening). The sourcing script counts its
# failures in $failures. Python snippets import the screen probe as a module: import screenprobe.

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
. "$(dirname "$0")/waits.sh"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# xdotool as the scripts call it, with single presses kept single, drags kept drags and typed
# words apart. Two presses of a mouse button closer together than the double-click interval
# (400 ms, Qt's own) are one double click to the program, whatever the script meant; a drag
# released within 120 ms of its press is taken for a click, its move cancelled; and text typed
# into a menu or a list within the keyboard search interval (400 ms) goes on the word typed
# before. So a press that follows the last press, a release that follows its press and a key
# that follows typed text more closely than that wait out the rest, as a user's hand does. A
# double click is one call (click --repeat 2). These are the only pauses the driving takes
# without a condition.
xdotool() {
    pressing=$(pressed_button "$@")
    [ -n "$pressing" ] && interval_after "${last_press_ms:-}" 450
    case " $* " in *" mouseup "*) interval_after "${last_press_ms:-}" 200 ;; esac
    case " $* " in *" key "* | *" type "*) keying=1 ;; *) keying= ;; esac
    [ -n "$keying" ] && interval_after "${last_typed_ms:-}" 450
    command xdotool "$@"
    xdotool_status=$?
    [ -n "$pressing" ] && last_press_ms=$(date +%s%3N)
    case " $* " in *" type "*) last_typed_ms=$(date +%s%3N) ;; esac
    return "$xdotool_status"
}
# Waits out what is left of MS milliseconds since the time (in ms) given, if any.
interval_after() {
    [ -n "$1" ] || return 0
    ia_left=$(($1 + $2 - $(date +%s%3N)))
    [ "$ia_left" -gt 0 ] && sleep "$(printf '%d.%03d' $((ia_left / 1000)) $((ia_left % 1000)))"
    return 0
}
# The first button 1 to 3 that an xdotool command line presses (click or mousedown), if any.
pressed_button() {
    while [ $# -gt 0 ]; do
        case "$1" in
            click | mousedown)
                shift
                while [ $# -gt 0 ]; do
                    case "$1" in
                        --clearmodifiers) shift ;;
                        --repeat | --delay | --window) shift 2 ;;
                        [123]) echo "$1"; return ;;
                        *) break ;;
                    esac
                done
                ;;
            *) shift ;;
        esac
    done
}

# A fresh home folder at DIR for the program, its settings and data folders in it (the
# runtime folder too, private to its user), exported for everything the script starts.
fresh_home() {
    export HOME="$1" XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" XDG_RUNTIME_DIR="$1"
    mkdir -p "$HOME"
    chmod 700 "$HOME"
}

# The window of that exact title, once it shows (up to 20 s); empty when none.
window_named() {
    wait_until 20 window_titled "$1" && echo "$id"
}
# Whether a window of that exact title shows now; its id in $id.
window_titled() {
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ]
}

# Waits (up to 30 s) until the program has handled the keys, clicks and moves sent to it so far,
# with what they asked to be drawn on the screen: a ping answered from its event loop, three
# rounds (x11_settle). The step after input whose outcome the next step acts on or reads.
settle() {
    "${VELLORAN_X11_SETTLE:?the window tests run x11_settle from the build (see tests/CMakeLists.txt)}" 3 30
}

# Whether no visible window has that exact title.
window_gone() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# The sheet a command opens: a window of the program's own titled with its name, other than
# $window and $palette, once the menus have gone (up to 20 s); fails when none shows.
program_sheet() {
    wait_until 20 program_sheet_shows && echo "$ps_id"
}
program_sheet_shows() {
    for ps_id in $(xdotool search --onlyvisible --class velloran 2>/dev/null); do
        [ "$ps_id" = "$window" ] || [ "$ps_id" = "${palette:-}" ] && continue
        [ "$(xdotool getwindowname "$ps_id" 2>/dev/null)" = Velloran ] && return 0
    done
    return 1
}

# Whether the window ID is no longer shown (closed or hidden).
window_unmapped() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q "IsViewable"
}

# Closes the alert whose title matches PATTERN (a regular expression of xdotool's) with Return, a
# second Return when a busy machine lost the first; fails when no such alert shows or it stays.
close_alert_named() {
    can_alert=$(window_named "$1") || { fail "no alert titled like \"$1\""; return 1; }
    for can_attempt in 1 2; do
        # Without a window manager there is no activating: the alert takes the focus itself.
        xdotool windowactivate --sync "$can_alert" 2>/dev/null || xdotool windowfocus --sync "$can_alert" 2>/dev/null
        xdotool key --clearmodifiers Return
        wait_until 3 window_gone "$1" && return 0
    done
    fail "the alert \"$1\" stayed after Return"
    return 1
}

# Whether the screen shows what it showed at the last call (a grab's checksum).
screen_unchanged() {
    su_now=$(command xwd -root -silent | md5sum)
    [ "$su_now" = "${su_last:-}" ] && return 0
    su_last=$su_now
    return 1
}

# Waits (up to 10 s) until what the program draws holds still over two grabs in a row: after a
# click, a drag or a window move whose outcome the next step reads off the screen or acts on.
screen_settled() {
    su_last=
    wait_until 10 screen_unchanged
}

# xwd as the scripts call it: a grab shows what the input so far has made the program draw. The
# program has handled the input (settle), and the canvas, which finishes its picture in turns
# after the event that asked for it, has held still over two grabs.
xwd() {
    settle
    screen_settled
    command xwd "$@"
}


window_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# A press at X1 Y1, eight steps of movement to X2 Y2, and the release.
drag() {
    xdotool mousemove "$1" "$2" mousedown 1
    steps=1
    while [ "$steps" -le 8 ]; do
        xdotool mousemove $(($1 + ($3 - $1) * steps / 8)) $(($2 + ($4 - $2) * steps / 8))
        settle
        steps=$((steps + 1))
    done
    xdotool mouseup 1
    settle
}

# A drawing read back through the program's converter (to the XML form and from that to JSON
# again): prints the JSON file's path. Uses $program and the scratch folder $work.
converted_json() {
    out="$work/read"
    rm -rf "$out"
    mkdir -p "$out/xml" "$out/json"
    "$program" -C -t vlodoc -o "$out/xml" "$1" >/dev/null 2>&1 || return 1
    "$program" -C -t vlojson -o "$out/json" "$out"/xml/*.vlodoc >/dev/null 2>&1 || return 1
    ls "$out"/json/*.vlojson
}

# The drawing window of that title once it shows, moved beside the Tools palette that shows over
# its left edge at launch, and activated; fails when none shows.
front_drawing_window() {
    drawing_window=$(window_named "$1") || return 1
    if tools_palette=$(window_named "Tools"); then
        set -- $(window_geometry "$tools_palette")
        xdotool windowmove "$drawing_window" $(($1 + $3 + 40)) 0
        settle
    fi
    xdotool windowactivate --sync "$drawing_window" 2>/dev/null || xdotool windowfocus "$drawing_window"
    settle
    echo "$drawing_window"
}

# The newest menu window of the program that shows, other than the windows given, once one shows
# (a busy machine opens a menu late); empty when none shows within 30 s.
open_menu() {
    wait_until 30 menu_shows "$@" && echo "$om_menu"
}
menu_shows() {
    om_menu=$(shown_menu "$@")
    [ -n "$om_menu" ]
}
# The newest window of the program that shows, of any kind (a question, a sheet), other than the
# windows given, once one shows; empty when none shows within 30 s.
open_window() {
    wait_until 30 window_shows "$@" && echo "$ow_window"
}
window_shows() {
    ow_window=$(xdotool search --onlyvisible --class "velloran" 2>/dev/null | while read -r id; do
        case " $* " in *" $id "*) continue ;; esac
        xwininfo -id "$id" | grep -q "Map State: IsViewable" && echo "$id"
    done | tail -n 1)
    [ -n "$ow_window" ]
}
# The menu that shows at this moment. A menu is a pop-up the window manager leaves alone (override
# redirect), so a palette that shows is never taken for one.
shown_menu() {
    xdotool search --onlyvisible --class "velloran" 2>/dev/null | while read -r id; do
        case " $* " in *" $id "*) continue ;; esac
        xwininfo -id "$id" | awk '/Map State: IsViewable/ {m = 1} /Override Redirect State: yes/ {o = 1}
                                  END {exit !(m && o)}' && echo "$id"
    done | tail -n 1
}

# The menu bar's titles as MainMenu.json orders them, the application's (untitled there) first.
main_menu_json="$(cd "$(dirname "$0")/../.." && pwd)/resources/MainMenu.json"
main_menu_index() {
    python3 - "$main_menu_json" "$1" <<'PY'
import json, sys
titles = [menu["title"] for menu in json.load(open(sys.argv[1]))["menus"]]
if sys.argv[2] in titles:
    print(titles.index(sys.argv[2]), len(titles))
PY
}

# "X Y" of the middle of the menu bar title TITLE in WINDOW, on the screen. The titles are read
# off a grab of the bar, once one shows as many as MainMenu.json has (no menu open, nothing over
# the bar), and kept for the window in $work, so that a palette opened over the bar later does
# not hide them.
menu_title_point() {
    mtp_at=$(main_menu_index "$2")
    [ -n "$mtp_at" ] || { echo "no menu \"$2\" in $main_menu_json" >&2; return 1; }
    set -- "$1" "$2" $mtp_at
    mtp_kept="$work/menu-titles.$1"
    [ -s "$mtp_kept" ] || wait_until 10 menu_titles_read "$1" "$4"
    [ -s "$mtp_kept" ] || { echo "the menu bar of window $1 shows no $4 titles" >&2; return 1; }
    window_geometry "$1" | awk -v row=$(($3 + 1)) 'NR == FNR {x = $1; y = $2; next}
        FNR == row {print $1 + x, $2 + y}' - "$mtp_kept"
}

# Whether a grab shows COUNT titles in WINDOW's menu bar; kept in $mtp_kept, relative to the
# window, which may move.
menu_titles_read() {
    xwd -root -silent >"$work/menu-bar.xwd"
    python3 "$(dirname "$0")/screenprobe.py" "$work/menu-bar.xwd" menu-titles \
        $(window_geometry "$1" | awk '{print $1, $2, $3}') >"$work/menu-titles.read"
    [ "$(wc -l <"$work/menu-titles.read")" -eq "$2" ] &&
        window_geometry "$1" | awk 'NR == FNR {x = $1; y = $2; next}
            {print int(($1 + $2) / 2) - x, $3 - y}' - "$work/menu-titles.read" >"$mtp_kept"
}

# Opens WINDOW's top-level menu TITLE (as MainMenu.json spells it) with a click on its title, no
# item active, and prints the menu's window as open_menu does; the other windows named are passed
# over as there. Fails, printing nothing, when the title is not found or no menu shows.
open_menu_titled() {
    omt_point=$(menu_title_point "$1" "$2") || return 1
    omt_window=$1
    shift 2
    click_at $omt_point
    open_menu "$omt_window" "$@"
}

# Opens the drawing in $program beside the Tools palette, its window active: sets pid, window and
# palette, the palette's px py pw ph and the window's wx wy. The program's output goes to
# $work/run.log. Fails (and stops the program) when either window does not come.
open_beside_palette() {
    "$program" -platform xcb "$1" >"$work/run.log" 2>&1 &
    pid=$!
    window=$(window_named "$(basename "$1")") || { fail "no drawing window"; kill "$pid"; return 1; }
    palette=$(window_named "Tools") || { fail "no Tools palette"; kill "$pid"; return 1; }
    settle
    set -- $(window_geometry "$palette")
    px=$1 py=$2 pw=$3 ph=$4
    xdotool windowmove "$window" $((px + pw + 40)) 0
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
}

# A cell of the Tools palette: ROW COLUMN of its 42-point cells 8 apart in a 12-point border; the
# drawing window is made active again, as a click on it would make it.
choose_tool() {
    xdotool mousemove $((px + (12 + $2 * 50 + 21) * pw / 116)) $((py + (12 + $1 * 50 + 21) * ph / 766)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
}

# Tools > Convert > the submenu's item at ROW (Annotation to Bezier 2, Orthogonal Radius Path 21),
# chosen with the mouse in the window at $wx $wy: the Tools menu's twenty-five items are of one
# height with two thin separators, Convert its fourth; Convert's forty-three items are of one
# height.
choose_convert_item() {
    cci_row=$1
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    settle
    # The palettes left open are no menus.
    cci_palettes=$(xdotool search --onlyvisible --name "^(Technical|Tools|Annotation|Mathematical)\$" 2>/dev/null)
    cci_tools=$(open_menu "$window" $cci_palettes)
    [ -n "$cci_tools" ] || { fail "the Tools menu does not open"; return 1; }
    set -- $(window_geometry "$cci_tools")
    cci_pitch=$((($4 - 4) / 25))
    cci_y=$(($2 + 3 * cci_pitch + 2 + cci_pitch / 2))
    xdotool mousemove $(($1 + 40)) "$cci_y"
    settle
    cci_convert=$(open_menu "$window" "$cci_tools" $cci_palettes)
    [ -n "$cci_convert" ] || { fail "Tools > Convert opens no submenu"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$cci_convert")
    [ "$4" -gt $((30 * cci_pitch)) ] || { fail "the submenu opened is not Convert (height $4)"; xdotool key Escape Escape; return 1; }
    # Across into the submenu on the Convert row, then down to the item.
    xdotool mousemove $(($1 + 30)) "$cci_y"
    settle
    cci_sub=$((($4 - 4) / 43))
    xdotool mousemove $(($1 + 40)) $(($2 + 2 + cci_row * cci_sub + cci_sub / 2))
    settle
    xdotool click 1
    settle
}

# Ctrl+S, then waits until the file named by $source changes (its time to the nanosecond, or
# its size) and the program has handled the save.
save_drawing() {
    sd_before=$(stat -c %.9Y.%s "$source")
    xdotool key --clearmodifiers ctrl+s
    wait_until 20 differs_from "$sd_before" stat -c %.9Y.%s "$source"
    settle
}

# File > Save As (Ctrl+Shift+S) under the path typed into its dialog; answers whether the dialog
# showed and the front window took the file's name (each failure named through fail).
save_as() {
    xdotool key --clearmodifiers ctrl+shift+s
    if ! dialog=$(window_named "Save As"); then
        fail "Save As shows no dialog"
        return 1
    fi
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus "$dialog"
    settle
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key --clearmodifiers Return
    window_named "$(basename "$1")" >/dev/null || { fail "the window does not take the saved name"; return 1; }
}

# Format > Images > the item at ROW of the Images submenu (Instant Alpha 2, the item under it 3,
# Ungroup PDF 4), chosen with the mouse in the drawing window $window at $wx $wy. The Format
# menu's nineteen items are of one height, with two thin separators (after Layers and after
# Outline); Images is its fourteenth item. Its submenu is told from the others by its six items.
choose_images_item() {
    row=$1
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    format=$(open_menu "$window")
    [ -n "$format" ] || { fail "the Format menu does not open"; return 1; }
    set -- $(window_geometry "$format")
    fx=$1 fy=$2 fh=$4
    pitch=$(((fh - 4) / 19))
    xdotool mousemove $((fx + 40)) $((fy + 13 * pitch + 2 + pitch / 2))
    settle
    images=$(open_menu "$window" "$format")
    [ -n "$images" ] || { fail "no submenu opens at Images"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$images")
    sx=$1 sy=$2 sh=$4
    [ "$sh" -gt $((5 * pitch)) ] || { fail "the submenu opened is not Images (height $sh)"; xdotool key Escape Escape; return 1; }
    # Across into the submenu on the Images row, then down to the item.
    xdotool mousemove $((sx + 30)) $((fy + 13 * pitch + 2 + pitch / 2))
    settle
    xdotool mousemove $((sx + 40)) $((sy + row * pitch + pitch / 2))
    settle
    xdotool click 1
    settle
}

# A DXF drawing opens with its import analysis sheet over its window: Escape accepts the drawing as
# it was opened and closes the sheet. Fails when no sheet shows.
accept_dxf_analysis() {
    sheet=$(window_named "DXF Import Analysis") || { fail "no DXF import analysis sheet"; return 1; }
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    settle
    xdotool key --clearmodifiers Escape
    settle
}

# A click as a user makes it: the pointer rests on the spot before the button goes down.
click_at() {
    xdotool mousemove "$1" "$2"
    settle
    xdotool click 1
    settle
}

# Edit > Copy Text As > the submenu's item N (0 Path Points, 1 Path Table, 2 SVG Path Data, 3
# Interpolated Points) with clicks, in the drawing window WINDOW at WX, WY; the failures are named
# through fail.
copy_text_as() {
    cta_window=$1 cta_item=$4
    # "Edit", the third title of the menu bar at the window's top.
    xdotool mousemove $(($2 + 120)) $(($3 + 8)) click 1
    settle
    cta_edit=$(open_menu "$cta_window")
    [ -n "$cta_edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    set -- $(window_geometry "$cta_edit")
    # Copy Text As: the thirteenth of the menu's rows of 22 points, after three separators.
    xdotool mousemove $(($1 + 60)) $(($2 + 280))
    settle
    cta_submenu=$(open_menu "$cta_window" "$cta_edit")
    [ -n "$cta_submenu" ] || { fail "Copy Text As opens no submenu"; return 1; }
    set -- $(window_geometry "$cta_submenu")
    xdotool mousemove $(($1 + 40)) $(($2 + 4 + 22 * cta_item + 11))
    settle
    xdotool click 1
    settle
}

# --- blends -----------------------------------------------------------------------------------
# Format > the menu's item at ROW (counting items, not separators: Blend 5, Blend... 7), chosen
# with the mouse in the drawing window $window at $wx $wy, as choose_images_item measures the
# menu; fails when the menu does not open.
choose_format_item() {
    cfi_row=$1
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    settle
    cfi_format=$(open_menu "$window")
    [ -n "$cfi_format" ] || { fail "the Format menu does not open"; return 1; }
    set -- $(window_geometry "$cfi_format")
    cfi_pitch=$((($4 - 4) / 19))
    xdotool mousemove $(($1 + 40)) $(($2 + cfi_row * cfi_pitch + 2 + cfi_pitch / 2))
    settle
    xdotool click 1
    settle
}

# --- the details drawer's field edits ---------------------------------------------------------
# In the drawing $source that open_beside_palette opened (in $window at $wx $wy): a click at X Y
# points from the page's corner, Tools > Graphic Details, TEXT typed with Return into the
# drawer's white box N (counted from the top, after the drawer's edges; located on a grab with
# details-drawer-probe.py and $probe) and a save; then Edit > Undo and a save. After each save
# the command SAVED prints what the drawing holds, which must be AFTER, then UNDONE. Failures are
# named through fail.
details_field_edit_and_undo() {
    dfe_x=$1 dfe_y=$2 dfe_box=$3 dfe_text=$4 dfe_saved=$5 dfe_after=$6 dfe_undone=$7
    set -- $(window_geometry "$window")
    dfe_width=$3 dfe_height=$4
    xwd -root -silent >"$work/closed.xwd"
    # At the opening zoom a pixel is a point from the page's corner.
    dfe_corner=$(python3 "$probe" "$work/closed.xwd" page-origin $((wx + 15)) $((wy + 400))) || fail "no page on the screen"
    set -- ${dfe_corner:-$wx $wy}
    click_at $(($1 + dfe_x)) $(($2 + dfe_y))
    xdotool key --clearmodifiers ctrl+shift+d
    dfe_found=$(settled_drawer_fields "$work/open.xwd" "$wx" "$wy" "$dfe_width" "$dfe_height")
    echo "drawer: $dfe_found"
    set -- $dfe_found
    if [ "$1" = none ] || [ "$#" -lt $((dfe_box + 3)) ]; then
        fail "Tools > Graphic Details shows no drawer with the page's fields ($dfe_found)"
        return 1
    fi
    shift $((dfe_box + 2))
    click_at $((wx + 160)) "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$dfe_text"
    xdotool key --clearmodifiers Return
    settle
    save_drawing
    dfe_got=$($dfe_saved)
    [ "$dfe_got" = "$dfe_after" ] || fail "typing $dfe_text saved '$dfe_got', not '$dfe_after'"
    xdotool key --clearmodifiers ctrl+z
    settle
    save_drawing
    dfe_got=$($dfe_saved)
    [ "$dfe_got" = "$dfe_undone" ] || fail "Edit > Undo saved '$dfe_got', not '$dfe_undone'"
}

# --- the details drawer's fields ---
# Clicks X Y, opens Tools > Graphic Details (Ctrl+Shift+D) on what the click selected and prints
# where the drawer and its page's fields are on a grab ($work/drawer.xwd), as
# details-drawer-probe.py prints them: "none" without a drawer, else "RIGHT TOP BOTTOM" and the
# middle of each white box from the top. Needs $window, $work and $probe.
details_drawer_fields() {
    click_at "$1" "$2"
    xdotool key --clearmodifiers ctrl+shift+d
    settled_drawer_fields "$work/drawer.xwd" $(window_geometry "$window")
}
# The drawer's fields as details-drawer-probe.py finds them in grabs into GRAB of the window at X Y
# WIDTH HEIGHT, once settled (settled_probe); "none" when none settles within 30 s.
settled_drawer_fields() {
    settled_probe "$(dirname "$0")/details-drawer-probe.py" "$@"
}
# What the probe script SCRIPT prints of grabs into GRAB (its arguments: the screen probe, the
# grab, then ARGS), once two grabs in a row agree and its first word is not "none" or "norow": a
# drawer slides open and a busy machine draws it late. The last answer when none settles in 30 s.
settled_probe() {
    sp_script=$1 sp_grab=$2
    shift 2
    sp_last=
    sp_found=
    wait_until 30 probe_agrees "$@"
    echo "$sp_found"
}
# Whether a grab's probe answer is a found one and the same as the grab's before.
probe_agrees() {
    settle
    xwd -root -silent >"$sp_grab"
    sp_found=$(python3 "$sp_script" "$probe" "$sp_grab" "$@")
    case "${sp_found%% *}" in
        none | norow) sp_last=$sp_found; return 1 ;;
    esac
    [ "$sp_found" = "$sp_last" ] && return 0
    sp_last=$sp_found
    return 1
}
# Clicks the field at X Y, types TEXT over what it holds and presses Return.
type_into_field() {
    click_at "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$3"
    xdotool key --clearmodifiers Return
    settle
}

# --- named arrows ------------------------------------------------------------------------------
# The marked pixels of the rectangle X0 Y0 X1 Y1 of the grab GRAB: any that is not near white
# (antialiased outlines are grey). Uses the screen probe named by $probe.
marked_pixels() {
    python3 - "$probe" "$@" <<'PY'
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
x0, y0, x1, y1 = map(int, sys.argv[3:7])
print(sum(1 for y in range(y0, y1) for x in range(x0, x1) if (p := pixel(x, y)) and sum(p) < 3 * 235))
PY
}

# --- the arrows palette ---------------------------------------------------------------------------

# The arrow of the first graphic of a saved drawing's first layer, as JSON (looked up in the
# archive store when the graphic refers to it); {} without one.
saved_first_arrow() {
    python3 - "$1" <<'PY'
import json, sys
document = json.load(open(sys.argv[1]))
line = document["CLVLayersList"][0]["GraphicsList"][0]
arrow = line.get("ClBezArrow", {})
if isinstance(arrow, str):
    stores = document.get("ArchiveMatchStore", {}).get("Archive_Stores", [])
    store = next(s for s in stores if s["Class_Store"] == "CLVArrow")
    arrow = next(m for b in store["Match_Hashes"] if b["BinIndex"] == arrow for m in b["BinMatches"])
print(json.dumps(arrow))
PY
}

# Tools > Arrows from the drawing window $window at $wx $wy: sets arrows and its ax ay; fails
# when the menu or the palette does not show.
open_arrows_palette() {
    # Tools: the sixth title of the menu bar; Arrows is its thirteenth row.
    click_at $((wx + 256)) $((wy + 8))
    oap_tools=$(open_menu "$window")
    [ -n "$oap_tools" ] || { fail "the Tools menu does not open"; return 1; }
    set -- $(window_geometry "$oap_tools")
    click_at $(($1 + 60)) $(($2 + 2 + 12 * ($4 - 4) / 24 + 11))
    arrows=$(window_named "Arrows") || { fail "Tools > Arrows shows no Arrows palette"; return 1; }
    set -- $(window_geometry "$arrows")
    ax=$1 ay=$2
}

# View > User Tools > the submenu's item N (counted among the enabled items; separators are
# skipped), in the drawing window $window at $wx $wy beside the Tools palette $palette: the View
# menu opened from its title; User Tools follows the six palettes' items (Tools to Charting). A
# second number picks that item of the item's own submenu (Remove > and Edit >).
choose_user_tools_item() {
    view_menu=$(open_menu_titled "$window" View "$palette")
    [ -n "$view_menu" ] || { fail "the View menu does not open"; return 1; }
    for step in $(seq 7); do xdotool key Down; settle; done
    xdotool key Right
    settle
    if [ -z "$(shown_menu "$window" "$palette" "$view_menu")" ]; then
        xdotool key Down Right
        settle
    fi
    for step in $(seq $(($1 - 1))); do xdotool key Down; settle; done
    if [ $# -gt 1 ]; then
        xdotool key Right
        settle
        for step in $(seq $(($2 - 1))); do xdotool key Down; settle; done
    fi
    xdotool key Return
    settle
}

# The centre of the Tools palette's cell ROW COLUMN (the palette at $px $py, $pw by $ph).
tools_cell() {
    echo $((px + (12 + $2 * 50 + 21) * pw / 116)) $((py + (12 + $1 * 50 + 21) * ph / 766))
}

# Opens a writable copy of $empty_drawing as $work/NAME in $program and finds its page with
# $probe: sets drawing, pid, window, wx wy (the window's corner) and ox oy (the page's corner).
# Answers 1 when the window does not show, 2 when its page is not found.
open_empty_drawing() {
    drawing="$work/$1"
    cp "$empty_drawing" "$drawing"
    chmod u+w "$drawing"
    "$program" -platform xcb "$drawing" >>"$work/run.log" 2>&1 &
    pid=$!
    window=$(front_drawing_window "$(basename "$drawing")") || return 1
    settle
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
    xwd -root -silent >"$work/grab.xwd"
    oed_origin=$("$probe" "$work/grab.xwd" page-origin $((wx + 60)) $((wy + 150))) || return 2
    set -- $oed_origin
    ox=$1 oy=$2
}

# The Technical palette from the drawing window's toolbar Tech item, moved to the right of the
# page: sets technical and tx ty tw th. Answers 1 when it does not open.
open_technical_palette() {
    xdotool mousemove $((wx + 232)) $((wy + 50)) click 1
    technical=$(window_named "Technical") || return 1
    xdotool windowmove "$technical" 1000 300
    settle
    set -- $(window_geometry "$technical")
    tx=$1 ty=$2 tw=$3 th=$4
}

# Picks the Technical palette's Wall cell (row 6, column 0 of four columns of 42-point cells 8
# apart inside a 12-point border) and gives the keys back to the drawing window.
wall_cell() {
    xdotool mousemove $((tx + (12 + 21) * tw / 216)) $((ty + (12 + 6 * 50 + 21) * th / 516)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null
    settle
}
