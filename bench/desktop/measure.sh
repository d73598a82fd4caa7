#!/usr/bin/env bash
# Measures the real program on its own Xvfb display (1024 x 768 x 24): start to intro,
# start to input, peak RSS at the intro and after a scripted minute of use, threads,
# idle CPU with and without music over 20 s, click to the first changed pixel of a fill
# and the fill's processor time (the sky of the first page, in 0.5 s of idling after
# it), each the median of N runs. Given a second command (and optionally its form with
# the music off) it measures that too, runs alternating, and prints both side by side
# with their ratio.
#
#   bench/desktop/measure.sh [-n N] [-i IDLE_S] [-p PROGRAM] [-d :DISPLAY] [COMMAND [COMMAND_NO_MUSIC]]
#
# IDLE_S is the idle measure (default 20 s). PROGRAM is the Mellowtint executable
# (default build/release/mellowtint, built if it is missing). For the second command,
# PEER_INPUT (the action that leaves its start screen, default "key Return"), PEER_FILL
# ("X,Y" of a fill click in its window), PEER_USE (a file of actions for the minute, see
# mellowtint_use.txt) and PEER_LOGICAL ("WxH" of its own screen, default the window's
# size) say how to drive it; without COMMAND_NO_MUSIC it is run with
# SDL_AUDIODRIVER=dummy for that figure. Before each run, outside its clock, a fresh
# folder for the pages (and the music) and a fresh runtime folder are made and named to
# mellowtint.sh (MEASURE_DATA_HOME, MEASURE_RUNTIME_DIR), for either command.
# Another build of Mellowtint against this one, for example:
#   PEER_FILL=100,300 PEER_USE=bench/desktop/mellowtint_use.txt PEER_LOGICAL=800x600 \
#   bench/desktop/measure.sh 'bench/desktop/mellowtint.sh OTHER' 'bench/desktop/mellowtint.sh --no-music OTHER'
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
runs=5
program=$top/build/release/mellowtint
display=
idle=20
while getopts "n:p:d:i:" option; do
    case $option in
        n) runs=$OPTARG ;;
        p) program=$OPTARG ;;
        d) display=$OPTARG ;;
        i) idle=$OPTARG ;;
        *) sed -n '2,/^set -euo/p' "$0" | grep '^#'; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
peer=${1:-}
peer_quiet=${2:-}
[ -z "$peer" ] || [ -n "$peer_quiet" ] || peer_quiet="env SDL_AUDIODRIVER=dummy $peer"

"$top/tools/install_deps.sh" build run measure >&2
if [ ! -x "$program" ]; then
    cmake -S "$top" -B "$top/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
    cmake --build "$top/build/release" -j "$(nproc)" --target mellowtint >&2
fi
work=$(mktemp -d)
probe=$top/build/measure/desktop_probe
if [ ! -x "$probe" ] || [ "$probe" -ot "$here/desktop_probe.cpp" ]; then
    mkdir -p "$(dirname "$probe")"
    g++ -O2 -std=c++20 -o "$probe" "$here/desktop_probe.cpp" -lX11 -lXext -lXtst -lXdamage -lXfixes
fi

if [ -z "$display" ]; then
    n=90
    while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
    display=:$n
fi
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.05; done
export TMPDIR=$work  # the working directories of the runs

ours="$here/mellowtint.sh $program"
ours_quiet="$here/mellowtint.sh --no-music $program"

# fresh_folders [--no-music]: the folders of the next run, made and seeded now (mellowtint.sh
# would do so inside the run's clock), and named in the environment.
fresh_folders() {
    local base
    base=$(mktemp -d)
    mkdir -p "$base/data/mellowtint" "$base/runtime"
    chmod 700 "$base/runtime"
    cp "$top"/data/*.col "$base/data/mellowtint"/
    [ "${1:-}" = --no-music ] || cp "$top"/data/*.mid "$base/data/mellowtint"/
    export MEASURE_DATA_HOME=$base/data MEASURE_RUNTIME_DIR=$base/runtime
}

# run NAME COMMAND QUIET_COMMAND INPUT FILL USE LOGICAL: one full run and one with the
# music off, their name=value lines appended to $work/NAME.
run() {
    local name=$1 command=$2 quiet=$3 input=$4 fill=$5 use=$6 logical=$7
    local options=(--input "$input" --idle "$idle" --log "$work/$name.log")
    [ -z "$logical" ] || options+=(--logical "$logical")
    local full=("${options[@]}")
    [ -z "$fill" ] || full+=(--fill "$fill")
    [ -z "$use" ] || full+=(--use "$use")
    fresh_folders
    "$probe" "${full[@]}" -- bash -c "exec $command" >> "$work/$name" 2> "$work/$name.err" || {
        echo "measure: a run of $name failed: $(tail -n 3 "$work/$name.err"); its output ends:" >&2
        grep -v '^ALSA' "$work/$name.log" | tail -n 5 >&2
        return 0
    }
    fresh_folders --no-music
    "$probe" "${options[@]}" -- bash -c "exec $quiet" 2>> "$work/$name.err" |
        sed -n 's/^idle_cpu_percent=/idle_cpu_no_music_percent=/p' >> "$work/$name" ||
        echo "measure: a run of $name without music failed" >&2
}

for k in $(seq "$runs"); do
    echo "measure: run $k of $runs" >&2
    run mellowtint "$ours" "$ours_quiet" "key Return" "100,300" "$here/mellowtint_use.txt" 800x600
    [ -z "$peer" ] || run peer "$peer" "$peer_quiet" "${PEER_INPUT:-key Return}" "${PEER_FILL:-}" \
        "${PEER_USE:-}" "${PEER_LOGICAL:-}"
done

# median NAME FIELD: the median of FIELD's values in NAME's results, or "-".
median() {
    [ -e "$work/$1" ] || { echo -; return; }
    sed -n "s/^$2=//p" "$work/$1" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                                 else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

fields="start_to_intro_ms start_to_input_ms rss_intro_mib rss_use_mib threads_intro threads_use
        idle_cpu_percent idle_cpu_no_music_percent click_to_fill_ms fill_cpu_ms"
echo "medians of $runs runs on Xvfb $display 1024x768x24, $(nproc) cores"
if [ -z "$peer" ]; then
    printf '%-28s %12s\n' figure mellowtint
    for f in $fields; do printf '%-28s %12s\n' "$f" "$(median mellowtint "$f")"; done
else
    printf '%-28s %12s %12s %8s\n' figure mellowtint second ratio
    for f in $fields; do
        a=$(median mellowtint "$f") b=$(median peer "$f")
        ratio=$(awk -v a="$a" -v b="$b" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-";
                                                 else printf "%.2f\n", a / b }')
        printf '%-28s %12s %12s %8s\n' "$f" "$a" "$b" "$ratio"
    done
    echo "ratio: mellowtint / second"
fi
