#!/usr/bin/env bash
# Starts a Mellowtint executable as measure.sh wants it: with a fresh per-user folder
# ($XDG_DATA_HOME/mellowtint, also its working directory) seeded with the supplied pages
# and, unless --no-music, the music, and its own XDG_RUNTIME_DIR so that no other
# running copy counts as the first instance. --no-music also goes to the program.
#   mellowtint.sh [--no-music] [EXECUTABLE]   (default: build/release/mellowtint)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
args=()
if [ "${1:-}" = "--no-music" ]; then args+=(--no-music); shift; fi
exe=$(realpath "${1:-$top/build/release/mellowtint}")
XDG_DATA_HOME=$(mktemp -d)
dir=$XDG_DATA_HOME/mellowtint
mkdir "$dir"
cp "$top"/data/*.col "$dir"/
[ ${#args[@]} -gt 0 ] || cp "$top"/data/*.mid "$dir"/
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME XDG_RUNTIME_DIR
cd "$dir"
exec "$exe" "${args[@]}"
