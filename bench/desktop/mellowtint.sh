#!/usr/bin/env bash
# Starts a Mellowtint executable as measure.sh wants it: in a fresh working directory
# seeded with the supplied pages and (unless --no-music) the music, with its own
# XDG_RUNTIME_DIR so that no other running copy counts as the first instance.
#   mellowtint.sh [--no-music] [EXECUTABLE]   (default: build/release/mellowtint)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
music=1
if [ "${1:-}" = "--no-music" ]; then music=0; shift; fi
exe=$(realpath "${1:-$top/build/release/mellowtint}")
dir=$(mktemp -d)
cp "$top"/data/*.col "$dir"/
[ $music -eq 0 ] || cp "$top"/data/*.mid "$dir"/
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
cd "$dir"
exec "$exe"
