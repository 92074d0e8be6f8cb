#!/bin/sh
# Runs the built program with an empty data folder: once the window is up, the built-in pattern
# lists (the toolbar's 108 patterns among them) must stand in the colour-list folder as .clr property lists, each holding pattern tiles;
# a list of the old archived form placed there by hand must be left as it is (launch reads no list
# it does not show; the list is put aside when the lists are first listed); the
# toolbar's plain lists "Velloran" and "VLO_WebSafe" must stand there in their own key order; and a
# second launch must leave the stored lists as they are, but build again a toolbar list whose
# test colour ("HSB_F0FFFF", pure red) a stored copy of another rule fails.
set -u
program="$1"
failures=0
. "$(dirname "$0")/waits.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=offscreen
colors="$XDG_DATA_HOME/velloran/Colors"

# Runs the program until CONDITION ARGS... holds (up to 60 s), then ends it.
launch() {
    "$program" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_until 60 "$@"
    kill -TERM "$pid"
    wait "$pid"
}
# Whether the list NAME holds COUNT entries whose lines match PATTERN.
list_holds() {
    [ "$(grep -c "$3" "$colors/$1.clr" 2>/dev/null)" = "$2" ]
}

mkdir -p "$colors"
printf '\004\013streamtyped\201\350\003' >"$colors/Mine.clr"
# The toolbar's list is the last the window's coming up makes.
launch list_holds Toolbar 108 '<key>Image</key>'
for list in Brick Metal Shimmer Stone Texture Wood Blocks Checker Cross Dot Lines Ripples Slants Squares \
    MacDrawII MacDrawOrig ClarisDraw AW_Wallpaper DXF; do
    [ -s "$colors/$list.clr" ] || { echo "FAIL: no $list.clr"; failures=$((failures + 1)); continue; }
    grep -q '<key>ColorListName</key>' "$colors/$list.clr" ||
        { echo "FAIL: $list.clr is not a colour list"; failures=$((failures + 1)); }
done
grep -q '<string>Brick.vlodoc</string>' "$colors/Brick.clr" || { echo "FAIL: Brick.clr names another list"; failures=$((failures + 1)); }
[ "$(grep -c '<key>Image</key>' "$colors/ClarisDraw.clr")" -eq 62 ] || { echo "FAIL: ClarisDraw.clr lacks its 62 tiles"; failures=$((failures + 1)); }
# The toolbar's pattern pick makes its list as the window comes up.
[ "$(grep -c '<key>Image</key>' "$colors/Toolbar.clr" 2>/dev/null)" = 108 ] || { echo "FAIL: Toolbar.clr lacks its 108 tiles"; failures=$((failures + 1)); }
[ -s "$colors/Mine.clr" ] && [ ! -e "$colors/Mine.clr.old-format" ] ||
    { echo "FAIL: launch read the old-format list"; failures=$((failures + 1)); }

first_keys() {
    grep -o "<string>$2_[0-9A-F]*</string>" "$colors/$1.clr" | head -3 | sed 's/<[^>]*>//g' | tr '\n' ' '
}
[ "$(first_keys Velloran HSB)" = "HSB_0000FF HSB_000000 HSB_000010 " ] ||
    { echo "FAIL: Velloran.clr does not start with white and the greys: $(first_keys Velloran HSB)"; failures=$((failures + 1)); }
[ "$(first_keys VLO_WebSafe WS)" = "WS_000000 WS_FFFFFF WS_333333 " ] ||
    { echo "FAIL: VLO_WebSafe.clr does not start with the greys: $(first_keys VLO_WebSafe WS)"; failures=$((failures + 1)); }
# A toolbar list stored by another hue rule: its HSB_F0FFFF is not pure red.
cat >"$colors/Velloran.clr" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>ColorListColors</key><array>
<dict><key>RedPlus</key><string>1</string><key>GreenPlus</key><string>1</string><key>BluePlus</key><string>1</string><key>OpacityPlus</key><string>1</string><key>ColorSpacePlus</key><string>CLVsRgbColorSpace</string></dict>
<dict><key>RedPlus</key><string>1</string><key>GreenPlus</key><string>0</string><key>BluePlus</key><string>0.4</string><key>OpacityPlus</key><string>1</string><key>ColorSpacePlus</key><string>CLVsRgbColorSpace</string></dict>
</array>
<key>ColorListKeys</key><array><string>HSB_0000FF</string><string>HSB_F0FFFF</string></array>
<key>ColorListName</key><string>Velloran</string>
</dict></plist>
EOF

before=$(stat -c %.9Y "$colors/Brick.clr")
launch list_holds Velloran 256 '<string>HSB_'
[ "$(stat -c %.9Y "$colors/Brick.clr")" = "$before" ] || { echo "FAIL: a later launch wrote Brick.clr again"; failures=$((failures + 1)); }
[ "$(grep -c '<string>HSB_' "$colors/Velloran.clr")" = 256 ] ||
    { echo "FAIL: the stored toolbar list of another rule was kept"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "colour lists: all checks passed"
exit "$failures"
