#!/usr/bin/env bash
# Starts a Mellowtint executable as measure.sh wants it: with a fresh per-user folder
# ($XDG_DATA_HOME/mellowtint, also its working directory) seeded with the supplied pages
# and, unless --no-music, the music, and its own XDG_RUNTIME_DIR so that no other
# running copy counts as the first instance. --no-music also goes to the program.
# measure.sh makes and seeds the folders before a run's clock starts and names them in
# MEASURE_DATA_HOME and MEASURE_RUNTIME_DIR; without them they are made here.
#   mellowtint.sh [--no-music] [EXECUTABLE]   (default: build/release/mellowtint)
set -euo pipefail
top=$(cd "${0%/*}/../.." && pwd)
args=()
if [ "${1:-}" = "--no-music" ]; then args+=(--no-music); shift; fi
exe=${1:-$top/build/release/mellowtint}
[[ $exe = /* ]] || exe=$PWD/$exe
if [ -n "${MEASURE_DATA_HOME:-}" ]; then
    XDG_DATA_HOME=$MEASURE_DATA_HOME XDG_RUNTIME_DIR=$MEASURE_RUNTIME_DIR
else
    XDG_DATA_HOME=$(mktemp -d)
    mkdir "$XDG_DATA_HOME/mellowtint"
    cp "$top"/data/*.col "$XDG_DATA_HOME/mellowtint"/
    [ ${#args[@]} -gt 0 ] || cp "$top"/data/*.mid "$XDG_DATA_HOME/mellowtint"/
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
fi
export XDG_DATA_HOME XDG_RUNTIME_DIR
cd "$XDG_DATA_HOME/mellowtint"
exec "$exe" "${args[@]}"
