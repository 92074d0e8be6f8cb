#!/bin/sh
# The transfer palette through the real program on the X11 platform, as a user would reach it: a
# drawing of one rectangle is opened and selected, Format > Transfer... shows the "Transfer"
# palette, the same item hides it and shows it again. Quit: the stored palette states keep it
# shown, in its full form, inspecting Automatic. Xvfb draws tool windows without their content,
# so the palette is checked by its window and the states the program keeps. Run under xvfb-run
# with the program and the drawing.
set -u
program="$1"
drawing="$2"
. "$(dirname "$0")/x11-script.sh"
settings="$XDG_CONFIG_HOME/velloran/Velloran.plist"

# The transfer palette's stored form, visibility and mode, wherever the states keep them.
stored_transfer_state() {
    python3 - "$settings" <<'PY'
import plistlib, sys
def walk(value):
    if isinstance(value, dict):
        yield value
        for v in value.values():
            yield from walk(v)
    elif isinstance(value, list):
        for v in value:
            yield from walk(v)
try:
    settings = plistlib.load(open(sys.argv[1], "rb"))
except (OSError, plistlib.InvalidFileException):
    sys.exit("no settings")
for d in walk(settings):
    if "transferInspecting" in d:
        visible = d.get("transferPanelVisible", d.get("Visible", "?"))
        print(d.get("transferPanelForm", "?"), visible, d["transferInspecting"])
        break
else:
    print("none")
PY
}

transfer_shown() {
    xdotool search --onlyvisible --name "^Transfer\$" 2>/dev/null | head -n 1
}

back_to_drawing() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    settle
}

source="$work/one-rectangle.vlojson"
cp "$drawing" "$source"
if open_beside_palette "$source"; then
    xdotool key --clearmodifiers ctrl+a
    settle
    # Transfer...: the Format menu's last item, its nineteenth.
    choose_format_item 18
    window_named "Transfer" >/dev/null || fail "Format > Transfer... shows no Transfer palette"
    back_to_drawing
    choose_format_item 18
    [ -z "$(transfer_shown)" ] || fail "Format > Transfer... again leaves the Transfer palette shown"
    back_to_drawing
    choose_format_item 18
    window_named "Transfer" >/dev/null || fail "a third Format > Transfer... does not show the palette again"
    back_to_drawing
    xdotool key --clearmodifiers ctrl+q
    wait "$pid" 2>/dev/null
    state=$(stored_transfer_state)
    echo "stored transfer palette: $state"
    case "$state" in
    *Automatic) ;;
    *) fail "the stored palette states keep the transfer palette as: $state" ;;
    esac
    case "$state" in
    none | *NO* | *False* | *false*) fail "the stored palette states do not keep the transfer palette shown: $state" ;;
    esac
fi

[ "$failures" -eq 0 ] && rm -rf "$work"
[ "$failures" -eq 0 ] && echo "transfer palette: all shown" || echo "transfer palette: $failures failed (in $work)"
exit "$failures"
