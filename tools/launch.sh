#!/usr/bin/env bash
# Starts Mellowtint in the per-user working directory, seeding it with the supplied
# pages and music where they are missing. A page already there holds a child's work
# and is never overwritten.
set -euo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
top=$(cd "$(dirname "$0")/.." && pwd)
dir="${XDG_DATA_HOME:-$HOME/.local/share}/mellowtint"
mkdir -p "$dir"
for f in "$top"/data/*.col "$top"/data/*.mid; do
    [ -e "$f" ] || continue
    target="$dir/$(basename "$f")"
    if [ ! -e "$target" ]; then
        cp "$f" "$target"
        echo "launch: copied $(basename "$f") to $dir"
    fi
done
echo "launch: starting Mellowtint in $dir"
cd "$dir"
exec "$exe" "$@"
