#!/bin/sh
# Desktop search through the installed filter: the build installed into a temporary prefix as a
# package would install it, Recoll's recollindex indexes a folder of fixtures with the installed
# share/velloran/recoll/mimemap and mimeconf (which run the installed velloran --metadata --html),
# and recollq finds the drawing by a word of its text, the library by an element's name, and
# nothing for a word no file holds. The preview entry is installed too and passes
# desktop-file-validate. Skips (exit 77) when Recoll is not installed.
# Arguments: the build folder, then the fixture files.
set -u
build="$1"
shift
if ! command -v recollindex >/dev/null 2>&1 || ! command -v recollq >/dev/null 2>&1; then
    echo "SKIP: recollindex and recollq are not installed (scripts/install-deps installs recollcmd)"
    exit 77
fi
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
filters="$prefix/share/velloran/recoll"
[ -s "$filters/mimemap" ] && [ -s "$filters/mimeconf" ] || { echo "FAIL: no Recoll filter in $filters"; exit 1; }
preview="$prefix/share/applications/velloran-preview.desktop"
if [ -f "$preview" ]; then
    desktop-file-validate "$preview" || fail "desktop-file-validate refuses the preview entry"
    grep -qx 'Name=Velloran Preview' "$preview" || fail "the preview entry is not named Velloran Preview"
    grep -qx 'Exec=velloran --preview %f' "$preview" || fail "the preview entry does not run velloran --preview"
else
    fail "no preview entry at $preview"
fi

mkdir -p "$prefix/files" "$prefix/config" "$prefix/home"
for fixture in "$@"; do
    cp "$fixture" "$prefix/files/"
done
# A personal configuration as a user makes one: the folder to index, and the filter's two files.
cat >"$prefix/config/recoll.conf" <<CONF
topdirs = $prefix/files
CONF
cp "$filters/mimemap" "$filters/mimeconf" "$prefix/config/"
export HOME="$prefix/home" PATH="$prefix/bin:$PATH"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
if ! recollindex -c "$prefix/config" >"$prefix/index.log" 2>&1; then
    tail -20 "$prefix/index.log"
    fail "recollindex failed"
fi

found() {
    recollq -c "$prefix/config" -b "$1" 2>/dev/null
}
found Beta | grep -q 'bitmap-preview.vlodoc' || fail "recollq Beta does not find the drawing: $(found Beta)"
found Window | grep -q 'doors.vlodoclib' || fail "recollq Window does not find the library: $(found Window)"
[ -z "$(found Zanzibar)" ] || fail "recollq Zanzibar finds $(found Zanzibar)"

if [ "$failures" -ne 0 ]; then
    tail -20 "$prefix/index.log"
    exit 1
fi
echo "search filter: recollq finds drawings and libraries by their text"
