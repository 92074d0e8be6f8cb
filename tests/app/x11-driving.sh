# Shared by the scripts that drive the program on an X display with xdotool; sourced, not run
# (x11-script.sh sources it with the scripts' shared opening). The sourcing script counts its
# failures in $failures. Python snippets import the screen probe as a module: import screenprobe.

PYTHONPATH="$(cd "$(dirname "$0")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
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
    tries=0
    while [ "$tries" -lt 100 ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
        tries=$((tries + 1))
    done
    return 1
}

# Runs COMMAND ARGS... until it succeeds or SECONDS (whole seconds) pass, trying every tenth of a
# second; fails when the deadline passes first. The way a window script waits: for a condition (a
# window, a title, a file, a pixel) with a deadline, never for a time.
wait_until() {
    wu_deadline=$(( $(date +%s%N) / 1000000 + $1 * 1000 ))
    shift
    while ! "$@"; do
        [ "$(( $(date +%s%N) / 1000000 ))" -ge "$wu_deadline" ] && return 1
        sleep 0.1
    done
    return 0
}

# Whether no visible window has that exact title.
window_gone() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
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
    su_now=$(xwd -root -silent | md5sum)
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
        sleep 0.05
        steps=$((steps + 1))
    done
    xdotool mouseup 1
    sleep 0.3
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
        sleep 0.5
    fi
    xdotool windowactivate --sync "$drawing_window" 2>/dev/null || xdotool windowfocus "$drawing_window"
    sleep 0.5
    echo "$drawing_window"
}

# The newest menu window of the program that shows, other than the windows given, once one shows
# (a busy machine opens a menu late); empty when none shows within 30 s.
open_menu() {
    om_tries=0
    while [ "$om_tries" -lt 100 ]; do
        om_menu=$(shown_menu "$@")
        [ -n "$om_menu" ] && { echo "$om_menu"; return 0; }
        sleep 0.3
        om_tries=$((om_tries + 1))
    done
}
# The same at this moment.
shown_menu() {
    xdotool search --onlyvisible --class "velloran" 2>/dev/null | while read -r id; do
        case " $* " in *" $id "*) continue ;; esac
        xwininfo -id "$id" | grep -q "Map State: IsViewable" && echo "$id"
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
    mtp_tries=0
    while [ ! -s "$mtp_kept" ] && [ "$mtp_tries" -lt 50 ]; do
        xwd -root -silent >"$work/menu-bar.xwd"
        python3 "$(dirname "$0")/screenprobe.py" "$work/menu-bar.xwd" menu-titles \
            $(window_geometry "$1" | awk '{print $1, $2, $3}') >"$work/menu-titles.read"
        # Kept relative to the window, which may move.
        [ "$(wc -l <"$work/menu-titles.read")" -eq "$4" ] &&
            window_geometry "$1" | awk 'NR == FNR {x = $1; y = $2; next}
                {print int(($1 + $2) / 2) - x, $3 - y}' - "$work/menu-titles.read" >"$mtp_kept"
        [ -s "$mtp_kept" ] || sleep 0.2
        mtp_tries=$((mtp_tries + 1))
    done
    [ -s "$mtp_kept" ] || { echo "the menu bar of window $1 shows no $4 titles" >&2; return 1; }
    window_geometry "$1" | awk -v row=$(($3 + 1)) 'NR == FNR {x = $1; y = $2; next}
        FNR == row {print $1 + x, $2 + y}' - "$mtp_kept"
}

# Opens WINDOW's top-level menu TITLE (as MainMenu.json spells it) with a click on its title, no
# item active, and prints the menu's window as open_menu does; the other windows named are passed
# over as there. Fails, printing nothing, when the title is not found or no menu shows.
open_menu_titled() {
    omt_point=$(menu_title_point "$1" "$2") || return 1
    omt_window=$1
    shift 2
    click_at $omt_point 1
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
    sleep 1
    set -- $(window_geometry "$palette")
    px=$1 py=$2 pw=$3 ph=$4
    xdotool windowmove "$window" $((px + pw + 40)) 0
    sleep 0.5
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 1
    set -- $(window_geometry "$window")
    wx=$1 wy=$2
}

# A cell of the Tools palette: ROW COLUMN of its 42-point cells 8 apart in a 12-point border; the
# drawing window is made active again, as a click on it would make it.
choose_tool() {
    xdotool mousemove $((px + (12 + $2 * 50 + 21) * pw / 116)) $((py + (12 + $1 * 50 + 21) * ph / 766)) click 1
    sleep 0.5
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.3
}

# Tools > Convert > the submenu's item at ROW (Annotation to Bezier 2, Orthogonal Radius Path 21),
# chosen with the mouse in the window at $wx $wy: the Tools menu's twenty-five items are of one
# height with two thin separators, Convert its fourth; Convert's forty-three items are of one
# height.
choose_convert_item() {
    cci_row=$1
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    sleep 0.8
    # The palettes left open are no menus.
    cci_palettes=$(xdotool search --onlyvisible --name "^(Technical|Tools|Annotation|Mathematical)\$" 2>/dev/null)
    cci_tools=$(open_menu "$window" $cci_palettes)
    [ -n "$cci_tools" ] || { fail "the Tools menu does not open"; return 1; }
    set -- $(window_geometry "$cci_tools")
    cci_pitch=$((($4 - 4) / 25))
    cci_y=$(($2 + 3 * cci_pitch + 2 + cci_pitch / 2))
    xdotool mousemove $(($1 + 40)) "$cci_y"
    sleep 0.8
    cci_convert=$(open_menu "$window" "$cci_tools" $cci_palettes)
    [ -n "$cci_convert" ] || { fail "Tools > Convert opens no submenu"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$cci_convert")
    [ "$4" -gt $((30 * cci_pitch)) ] || { fail "the submenu opened is not Convert (height $4)"; xdotool key Escape Escape; return 1; }
    # Across into the submenu on the Convert row, then down to the item.
    xdotool mousemove $(($1 + 30)) "$cci_y"
    sleep 0.3
    cci_sub=$((($4 - 4) / 43))
    xdotool mousemove $(($1 + 40)) $(($2 + 2 + cci_row * cci_sub + cci_sub / 2))
    sleep 0.5
    xdotool click 1
    sleep 0.8
}

# Ctrl+S, then waits until the file named by $source changes, and a while more (1.1 s unless
# given): file times are whole seconds on some file systems, so a later save is told apart.
save_drawing() {
    before=$(stat -c %Y.%s "$source")
    xdotool key --clearmodifiers ctrl+s
    tries=0
    while [ "$tries" -lt 50 ] && [ "$(stat -c %Y.%s "$source")" = "$before" ]; do sleep 0.2; tries=$((tries + 1)); done
    sleep "${1:-1.1}"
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
    sleep 0.3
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
    sleep 0.8
    format=$(open_menu "$window")
    [ -n "$format" ] || { fail "the Format menu does not open"; return 1; }
    set -- $(window_geometry "$format")
    fx=$1 fy=$2 fh=$4
    pitch=$(((fh - 4) / 19))
    xdotool mousemove $((fx + 40)) $((fy + 13 * pitch + 2 + pitch / 2))
    sleep 0.8
    images=$(open_menu "$window" "$format")
    [ -n "$images" ] || { fail "no submenu opens at Images"; xdotool key Escape Escape; return 1; }
    set -- $(window_geometry "$images")
    sx=$1 sy=$2 sh=$4
    [ "$sh" -gt $((5 * pitch)) ] || { fail "the submenu opened is not Images (height $sh)"; xdotool key Escape Escape; return 1; }
    # Across into the submenu on the Images row, then down to the item.
    xdotool mousemove $((sx + 30)) $((fy + 13 * pitch + 2 + pitch / 2))
    sleep 0.3
    xdotool mousemove $((sx + 40)) $((sy + row * pitch + pitch / 2))
    sleep 0.5
    xdotool click 1
    sleep 0.8
}

# A DXF drawing opens with its import analysis sheet over its window: Escape accepts the drawing as
# it was opened and closes the sheet. Fails when no sheet shows.
accept_dxf_analysis() {
    sheet=$(window_named "DXF Import Analysis") || { fail "no DXF import analysis sheet"; return 1; }
    xdotool windowactivate --sync "$sheet" 2>/dev/null || xdotool windowfocus "$sheet"
    sleep 0.3
    xdotool key --clearmodifiers Escape
    sleep 0.5
}

# A click as a user makes it: the pointer rests on the spot before the button goes down.
click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep "${3:-0.5}"
}

# Edit > Copy Text As > the submenu's item N (0 Path Points, 1 Path Table, 2 SVG Path Data, 3
# Interpolated Points) with clicks, in the drawing window WINDOW at WX, WY; the failures are named
# through fail.
copy_text_as() {
    cta_window=$1 cta_item=$4
    # "Edit", the third title of the menu bar at the window's top.
    xdotool mousemove $(($2 + 120)) $(($3 + 8)) click 1
    sleep 0.7
    cta_edit=$(open_menu "$cta_window")
    [ -n "$cta_edit" ] || { fail "the click on the menu bar opens no menu"; return 1; }
    set -- $(window_geometry "$cta_edit")
    # Copy Text As: the thirteenth of the menu's rows of 22 points, after three separators.
    xdotool mousemove $(($1 + 60)) $(($2 + 280))
    sleep 0.8
    cta_submenu=$(open_menu "$cta_window" "$cta_edit")
    [ -n "$cta_submenu" ] || { fail "Copy Text As opens no submenu"; return 1; }
    set -- $(window_geometry "$cta_submenu")
    xdotool mousemove $(($1 + 40)) $(($2 + 4 + 22 * cta_item + 11))
    sleep 0.3
    xdotool click 1
    sleep 0.8
}

# --- blends -----------------------------------------------------------------------------------
# Format > the menu's item at ROW (counting items, not separators: Blend 5, Blend... 7), chosen
# with the mouse in the drawing window $window at $wx $wy, as choose_images_item measures the
# menu; fails when the menu does not open.
choose_format_item() {
    cfi_row=$1
    xdotool mousemove $((wx + 205)) $((wy + 8)) click 1
    sleep 0.8
    cfi_format=$(open_menu "$window")
    [ -n "$cfi_format" ] || { fail "the Format menu does not open"; return 1; }
    set -- $(window_geometry "$cfi_format")
    cfi_pitch=$((($4 - 4) / 19))
    xdotool mousemove $(($1 + 40)) $(($2 + cfi_row * cfi_pitch + 2 + cfi_pitch / 2))
    sleep 0.5
    xdotool click 1
    sleep 1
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
    sleep 0.8
    save_drawing
    dfe_got=$($dfe_saved)
    [ "$dfe_got" = "$dfe_after" ] || fail "typing $dfe_text saved '$dfe_got', not '$dfe_after'"
    xdotool key --clearmodifiers ctrl+z
    sleep 0.8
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
    sp_tries=0
    while [ "$sp_tries" -lt 100 ]; do
        xwd -root -silent >"$sp_grab"
        sp_found=$(python3 "$sp_script" "$probe" "$sp_grab" "$@")
        case "${sp_found%% *}" in
            none | norow) ;;
            *) [ "$sp_found" = "$sp_last" ] && { echo "$sp_found"; return 0; } ;;
        esac
        sp_last=$sp_found
        sleep 0.3
        sp_tries=$((sp_tries + 1))
    done
    echo "$sp_found"
}
# Clicks the field at X Y, types TEXT over what it holds and presses Return.
type_into_field() {
    click_at "$1" "$2"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$3"
    xdotool key --clearmodifiers Return
    sleep 0.8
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
    click_at $((wx + 256)) $((wy + 8)) 1
    oap_tools=$(open_menu "$window")
    [ -n "$oap_tools" ] || { fail "the Tools menu does not open"; return 1; }
    set -- $(window_geometry "$oap_tools")
    click_at $(($1 + 60)) $(($2 + 2 + 12 * ($4 - 4) / 24 + 11)) 1.5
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
    for step in $(seq 7); do xdotool key Down; sleep 0.1; done
    xdotool key Right
    sleep 1
    if [ -z "$(shown_menu "$window" "$palette" "$view_menu")" ]; then
        xdotool key Down Right
        sleep 1
    fi
    for step in $(seq $(($1 - 1))); do xdotool key Down; sleep 0.1; done
    if [ $# -gt 1 ]; then
        xdotool key Right
        sleep 1
        for step in $(seq $(($2 - 1))); do xdotool key Down; sleep 0.1; done
    fi
    xdotool key Return
    sleep 1.5
}

# The centre of the Tools palette's cell ROW COLUMN (the palette at $px $py, $pw by $ph).
tools_cell() {
    echo $((px + (12 + $2 * 50 + 21) * pw / 116)) $((py + (12 + $1 * 50 + 21) * ph / 766))
}
