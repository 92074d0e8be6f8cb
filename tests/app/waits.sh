# The waits every script of this folder shares; sourced, not run (x11-driving.sh sources it for
# the window scripts). A script waits for a condition with a deadline, never for a time.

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

# The conditions the scripts wait for with wait_until (x11-driving.sh adds the window ones).
# Whether COMMAND ARGS... fails.
not() {
    ! "$@"
}
# Whether COMMAND ARGS... now prints other than BEFORE (what it printed before a step).
differs_from() {
    df_before=$1
    shift
    [ "$("$@")" != "$df_before" ]
}
# The checksum of FILE's content, as `md5sum <FILE` prints it.
md5sum_of() {
    md5sum <"$1"
}
# Whether the process PID has ended.
process_gone() {
    ! kill -0 "$1" 2>/dev/null
}
