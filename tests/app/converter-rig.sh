# What the converter's whole-process tests share, sourced after they set $program: a scratch
# folder as the run's home (removed at the end), fail() counting into $failures, and rect.svg, a
# drawing of one red square, in it. skip_under_sanitizer stands a test aside (status 77) where
# the program's sanitizer runtime must come first among the libraries, before any preload.
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" HOME="$work"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

skip_under_sanitizer() {
    if ldd "$program" 2>/dev/null | grep -qE 'lib(asan|tsan|lsan|ubsan|hwasan)\.so'; then
        echo "skipped: the program is built with a sanitizer"
        exit 77
    fi
}

printf '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="10" y="10" width="20" height="20" fill="red"/></svg>\n' >"$work/rect.svg"
