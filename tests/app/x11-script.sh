# The opening every script that drives the program on an X display shares; sourced as its first
# step after it has named its arguments:
#   . "$(dirname "$0")/x11-script.sh"
# Counts failures in $failures (fail), gives it a scratch folder $work with a fresh home folder in
# it for the program, its settings and data, runs the program on the display rather than Qt's
# offscreen platform, and brings in the driving helpers (x11-driving.sh). script_end ends it.
failures=0
work=$(mktemp -d)
unset QT_QPA_PLATFORM
. "$(dirname "$0")/x11-driving.sh"
fresh_home "$work/home"

# The end of such a script: on failures the program's last output ($work/run.log, where the
# script keeps it) and exit 1, the scratch folder kept for a look; else MESSAGE, the folder
# removed, exit 0.
script_end() {
    if [ "$failures" -ne 0 ]; then
        if [ -f "$work/run.log" ]; then
            echo "== program output"
            tail -20 "$work/run.log"
        fi
        echo "kept $work"
        exit 1
    fi
    echo "$1"
    rm -rf "$work"
    exit 0
}
