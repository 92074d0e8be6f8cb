# The Charting palette and the Flip menu as the scripts that draw chart shapes drive them; sourced
# after x11-script.sh, once open_beside_palette has set $window, $palette, $wx and $wy.

# View > Charting: the View menu opened from its title, no row active; Charting is the sixth row
# (the disabled rows the keys may skip are tried round).
open_chart_palette() {
    for downs in 6 5 7; do
        open_menu_titled "$window" View >/dev/null
        settle
        i=0
        while [ "$i" -lt "$downs" ]; do xdotool key Down; i=$((i + 1)); done
        xdotool key Return
        if chart=$(window_named "Charting"); then
            # Out of the way of the menus, at the screen's right edge.
            xdotool windowmove "$chart" 1060 0
            settle
            set -- $(window_geometry "$chart")
            cx=$1 cy=$2 cw=$3 ch=$4
            return 0
        fi
        xdotool key Escape Escape
    done
    return 1
}

# A cell of the Charting palette: fifteen rows of four 42-point cells 8 apart, centred in it.
choose_chart_cell() {
    xdotool mousemove $((cx + (cw - 192) / 2 + $2 * 50 + 21)) $((cy + (ch - 742) / 2 + $1 * 50 + 21)) click 1
    settle
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    settle
}

# Tools > Flip > the item ROW down in the Flip menu (Transform... is 0, rows of 22 points).
choose_flip_item() {
    xdotool mousemove $((wx + 256)) $((wy + 8)) click 1
    settle
    # The palettes left open are no menus.
    tools=$(open_menu "$window" "$palette" ${chart:-})
    [ -n "$tools" ] || { fail "the click on Tools opens no menu"; return 1; }
    set -- "$1" $(window_geometry "$tools")
    xdotool mousemove $(($2 + 60)) $(($3 + 11 + 22 * 2))
    settle
    flip=$(open_menu "$window" "$palette" "$tools" ${chart:-})
    [ -n "$flip" ] || { fail "the Flip submenu does not open"; return 1; }
    row=$1
    set -- $(window_geometry "$flip")
    xdotool mousemove $(($1 + 20)) $(($2 + 11 + 22 * 2))
    settle
    xdotool mousemove $(($1 + 40)) $(($2 + 11 + 22 * row))
    settle
    xdotool click 1
    settle
}
