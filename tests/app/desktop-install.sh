#!/bin/sh
# Installs the build into a temporary prefix, as a package would, and checks what the desktop
# reads there: the program's entry passes desktop-file-validate and names the program, its icon
# and the drawing types; the icon sits in the hicolor theme; the thumbnailer entry is installed;
# and once update-mime-database has compiled the installed types, xdg-mime names a fixture of
# each native form by its own type.
# Arguments: the build folder, then fixture files as TYPE=PATH.
set -u
build="$1"
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
    cat "$prefix/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
share="$prefix/share"
entry="$share/applications/velloran.desktop"

[ -x "$prefix/bin/velloran" ] || fail "no program in bin"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
    grep -qx 'Type=Application' "$entry" || fail "the entry is no application"
    grep -qx 'Name=Velloran' "$entry" || fail "the entry does not name the program"
    grep -q '^Exec=velloran %F$' "$entry" || fail "the entry does not start the program with the files"
    grep -qx 'Icon=velloran' "$entry" || fail "the entry names no icon"
else
    fail "no desktop entry at $entry"
fi
for size in 48 64 128 256; do
    [ -s "$share/icons/hicolor/${size}x${size}/apps/velloran.png" ] || fail "no ${size}x${size} icon in the hicolor theme"
done
[ -s "$share/thumbnailers/velloran.thumbnailer" ] || fail "no thumbnailer entry"
[ -s "$share/mime/packages/velloran.xml" ] || fail "no MIME types package"

if ! update-mime-database "$share/mime" >"$prefix/mime.log" 2>&1; then
    cat "$prefix/mime.log"
    fail "update-mime-database refuses the installed types"
fi
mkdir -p "$prefix/home" "$prefix/files"
for fixture in "$@"; do
    type="${fixture%%=*}"
    path="${fixture#*=}"
    # The entry opens the type and the thumbnailer previews it.
    grep -q "^MimeType=.*$type;" "$entry" || fail "the entry does not open $type"
    grep -q "^MimeType=.*$type;" "$share/thumbnailers/velloran.thumbnailer" || fail "the thumbnailer does not preview $type"
    copy="$prefix/files/$(basename "$path")"
    cp "$path" "$copy"
    # xdg-mime asks gio on a GNOME desktop; the database is the installed one before the system's.
    found=$(env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$prefix/home" XDG_DATA_DIRS="$share:/usr/share" \
        xdg-mime query filetype "$copy" 2>&1)
    [ "$found" = "$type" ] || fail "xdg-mime names $(basename "$path") '$found', not $type"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed entry, icon, thumbnailer and types all found"
