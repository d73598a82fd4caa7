#!/bin/sh
# CPU time and wakeups per thread of the real program left idle on its intro screen.
#   bench/audio/idle_cpu.sh PROGRAM [music|silent|no-device] [SECONDS]
# Runs PROGRAM (the SDL build) on $DISPLAY with a scratch data folder, with the music or
# without it (--no-music), and SDL's disk audio driver writing to /dev/null in real time
# where no sound card is; no-device: with the music, but SDL left to find the machine's
# own audio device (on a machine with none, the program runs silently). Waits 3 s for
# start-up, then measures SECONDS (default 20).
# Prints per thread: name, % of a core, wakeups per second. With IDLE_CPU_COUNTERS=1 a
# second window of SECONDS follows under perf stat, which prints what a wakeup of the
# whole program costs: user instructions and cycles, kernel cycles (perf's attaching
# itself adds to the scheduler's figures, so the two windows are kept apart).
set -eu
program=$(readlink -f "$1")
mode=${2:-music}
seconds=${3:-20}
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME="$work/data"
music=
[ "$mode" = silent ] && music=--no-music
if [ "$mode" = no-device ]; then
    unset SDL_AUDIODRIVER
else
    : "${SDL_AUDIODRIVER:=disk}" "${SDL_DISKAUDIOFILE:=/dev/null}"
    export SDL_AUDIODRIVER SDL_DISKAUDIOFILE
fi
cd "$work"
"$program" --data-dir "$work/pages" $music >/dev/null 2>&1 &
pid=$!
sleep 3

# tid name cpu-ns switches, one line per thread
sample() {
    for task in /proc/$pid/task/*; do
        tid=${task##*/}
        name=$(tr ' ' '_' < "$task/comm")
        ns=$(cut -d' ' -f1 "$task/schedstat")
        switches=$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status")
        echo "$tid $name $ns $switches"
    done
}
sample | sort > "$work/before"
sleep "$seconds"
sample | sort > "$work/after"
if [ "${IDLE_CPU_COUNTERS:-0}" = 1 ]; then
    sample > "$work/counted_before"
    perf stat -x, -e instructions:u,cycles:u,cycles:k -p "$pid" -o "$work/counters" -- sleep "$seconds"
    sample > "$work/counted_after"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true

echo "idle on the intro screen, $mode, $seconds s"
join "$work/before" "$work/after" | awk -v s="$seconds" '
    { cpu = ($6 - $3) / (s * 1e7); wake = ($7 - $4) / s; total += cpu; wakes += wake
      printf "  %-16s %6.3f %% of a core %8.1f wakeups/s\n", $2, cpu, wake }
    END { printf "  %-16s %6.3f %% of a core %8.1f wakeups/s\n", "whole program", total, wakes }'
if [ -f "$work/counters" ]; then
    wakes=$(cat "$work/counted_before" "$work/counted_after" | awk '{ n += (NR > c) ? $4 : -$4 } END { print n }' c="$(wc -l < "$work/counted_before")")
    awk -F, -v w="$wakes" '
        $3 ~ /^instructions:u/ { iu = $1 } $3 ~ /^cycles:u/ { cu = $1 } $3 ~ /^cycles:k/ { ck = $1 }
        END { printf "  per wakeup: %.0f user instructions, %.0f user cycles, %.0f kernel cycles\n", iu / w, cu / w, ck / w }' \
        "$work/counters"
fi
rm -rf "$work"
