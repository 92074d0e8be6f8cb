#!/bin/sh
# Installs the build into a temporary prefix, as a package would, and checks what the desktop
# reads there: the installed program is stripped (the built one keeps its debug data) and still
# runs, and finds the module it draws PDF pages with in the install's library folder; the program's entry passes desktop-file-validate and names the program, its icon and the
# types it opens; the icon sits in the hicolor theme; the thumbnailer entry is installed; and once
# update-mime-database has compiled the installed types, xdg-mime names each fixture by its type,
# and a ".clr" file of another program is not taken for a colour list of ours.
# Arguments: the build folder, then fixture files: TYPE=PATH for a drawing form of ours (opened and
# previewed), opens:TYPE=PATH for a foreign form the program opens, known:TYPE=PATH for another
# type of ours, not:TYPE=PATH for a file that must not be taken for TYPE.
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
# Debug sections and the symbol table stay in the build folder's program.
sections=$(readelf -S --wide "$prefix/bin/velloran" 2>&1)
case "$sections" in
*'.debug_'* | *'.symtab'*) fail "the installed program is not stripped ($(stat -c %s "$prefix/bin/velloran") bytes)" ;;
esac
case "$(grep '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" 2>/dev/null)" in
*=Debug | *=RelWithDebInfo)
    readelf -S --wide "$build/velloran" | grep -q '\.debug_info' || fail "installing stripped the built program" ;;
esac
"$prefix/bin/velloran" --version >"$prefix/version.out" 2>&1 || fail "the installed program does not run: $(cat "$prefix/version.out")"
# PDF files are parsed by a module of their own, installed beside the PDF pages module; neither
# installed program links qpdf itself.
ls "$prefix"/lib*/velloran/velloran-pdfreader.so >/dev/null 2>&1 || fail "the PDF reader module is not installed"
for program in velloran velloran-window; do
    readelf -d "$prefix/bin/$program" 2>/dev/null | grep -q 'NEEDED.*libqpdf' && fail "the installed $program links qpdf"
done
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
    kind=native
    case "$type" in
    opens:* | known:* | not:*) kind="${type%%:*}" type="${type#*:}" ;;
    esac
    # The entry opens the drawing forms and the thumbnailer previews the native ones.
    if [ "$kind" = native ] || [ "$kind" = opens ]; then
        grep -q "^MimeType=.*$type;" "$entry" || fail "the entry does not open $type"
    fi
    if [ "$kind" = native ]; then
        grep -q "^MimeType=.*$type;" "$share/thumbnailers/velloran.thumbnailer" || fail "the thumbnailer does not preview $type"
    fi
    copy="$prefix/files/$(basename "$path")"
    cp "$path" "$copy"
    # PDF pages are read by the PDF page worker installed beside the program, which opens the
    # module installed beside the other files: the installed converter finds both, or refuses
    # the PDF.
    if [ "$type" = application/pdf ]; then
        env HOME="$prefix/home" "$prefix/bin/velloran" -C -t png -o "$prefix/files/pages" "$copy" >"$prefix/pdf.out" 2>&1 \
            && [ -n "$(ls "$prefix/files/pages" 2>/dev/null)" ] \
            || fail "the installed program does not read PDF pages: $(cat "$prefix/pdf.out")"
    fi
    # xdg-mime asks gio on a GNOME desktop; the database is the installed one before the system's.
    found=$(env XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$prefix/home" XDG_DATA_DIRS="$share:/usr/share" \
        xdg-mime query filetype "$copy" 2>&1)
    if [ "$kind" = not ]; then
        [ "$found" != "$type" ] || fail "xdg-mime takes $(basename "$path") for $type"
    else
        [ "$found" = "$type" ] || fail "xdg-mime names $(basename "$path") '$found', not $type"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed entry, icon, thumbnailer and types all found"
