# Sourced by the figure scripts: `measure LABEL COMMAND...` runs one whole process under
# /usr/bin/time -v, without a display, and prints its wall time, user time and peak memory.
# The script sets $work; the time log goes to $work/out/time.log.
measure() {
    label=$1
    shift
    log=$work/out/time.log
    env -u DISPLAY /usr/bin/time -v "$@" >/dev/null 2>"$log" || { echo "$label: failed"; tail -5 "$log"; return 0; }
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
    user=$(sed -n 's/.*User time (seconds): //p' "$log")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
    printf '%-34s wall %8s  user %7s  peak %6d MB\n' "$label" "$wall" "$user" $((peak / 1024))
}
