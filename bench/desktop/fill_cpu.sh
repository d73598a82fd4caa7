#!/usr/bin/env bash
# The processor time of a full-page fill and of a full clear in the real program, on a
# private Xvfb display of each size asked: every page is blank, a click at the centre
# fills all 660 x 460 pixels (121 redraws, about 1.9 s), then the Clear button clears
# them (about 1.5 s). The time is that of all the program's threads over 2.2 s from
# each click (nanoseconds from /proc/PID/task/*/schedstat), the median of N runs.
# Given a second executable it runs the two by turns and prints both.
#
#   bench/desktop/fill_cpu.sh [-n N] [-s "800x600 1024x768 1920x1080"] [-d :DISPLAY] [PROGRAM [SECOND]]
#
# PROGRAM defaults to build/release/mellowtint. Processor time depends on the clock
# speed the machine gives: compare builds in one run, by turns.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
runs=5
sizes="800x600 1024x768 1920x1080"
display=
while getopts "n:s:d:" option; do
    case $option in
        n) runs=$OPTARG ;;
        s) sizes=$OPTARG ;;
        d) display=$OPTARG ;;
        *) sed -n '2,/^set -euo/p' "$0" | grep '^#'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
programs=("$(realpath "${1:-$top/build/release/mellowtint}")")
[ -z "${2:-}" ] || programs+=("$(realpath "$2")")
"$top/tools/install_deps.sh" measure >&2
if [ -z "$display" ]; then
    n=90
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    display=:$n
fi
work=$(mktemp -d)
xvfb=
pid=
trap '[ -z "$pid" ] || kill $pid 2>/dev/null; [ -z "$xvfb" ] || kill $xvfb 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display

# A blank page: the header of a supplied 1-bit page, every pixel bit set (blank).
supplied=$top/data/bones.col
offset=$(od -An -tu4 -j10 -N4 "$supplied" | tr -d ' ')
{ head -c "$offset" "$supplied"; head -c $(($(stat -c %s "$supplied") - offset)) /dev/zero | tr '\0' '\377'; } > "$work/blank.col"

cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

# run PROGRAM WIDTH HEIGHT: prints "fill_ms clear_ms" of one run.
run() {
    local data=$work/data runtime=$work/runtime
    rm -rf "$data" "$runtime"
    mkdir -p "$data" "$runtime"
    chmod 700 "$runtime"
    for page in bones buy_me duck parrots pig spider; do cp "$work/blank.col" "$data/$page.col"; done
    XDG_RUNTIME_DIR=$runtime SDL_AUDIODRIVER=dummy "$1" --no-music --data-dir "$data" > /dev/null 2>&1 &
    pid=$!
    sleep 1.5
    xdotool key Return
    sleep 1.5
    local before after fill clear
    xdotool mousemove $(($2 / 2)) $(($3 / 2))
    sleep 0.5
    before=$(cpu_ns); xdotool click 1; sleep 2.2; after=$(cpu_ns)
    fill=$(((after - before) / 1000000))
    xdotool mousemove $(($2 * 440 / 800)) $(($3 * 33 / 600))  # the Clear button
    sleep 0.5
    before=$(cpu_ns); xdotool click 1; sleep 2.2; after=$(cpu_ns)
    clear=$(((after - before) / 1000000))
    kill $pid
    wait $pid 2>/dev/null || true
    pid=
    echo "$fill $clear"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-10s %-8s %12s %12s\n' display program fill_cpu_ms clear_cpu_ms
for size in $sizes; do
    width=${size%x*} height=${size#*x}
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
    for i in "${!programs[@]}"; do : > "$work/results$i"; done
    for _ in $(seq "$runs"); do
        for i in "${!programs[@]}"; do run "${programs[$i]}" "$width" "$height" >> "$work/results$i"; done
    done
    for i in "${!programs[@]}"; do
        printf '%-10s %-8s %12s %12s\n' "$size" "$((i + 1))" "$(cut -d' ' -f1 "$work/results$i" | median)" \
            "$(cut -d' ' -f2 "$work/results$i" | median)"
    done
    kill $xvfb
    wait $xvfb 2>/dev/null || true
    xvfb=
done
