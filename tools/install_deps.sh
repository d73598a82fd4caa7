#!/usr/bin/env bash
# Installs the missing Debian packages of the named lists in tools/deps/ (build, run, test,
# assets). Uses sudo when not run as root. Prints what it does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- build run
missing=()
for list in "$@"; do
    while read -r pkg; do
        [ -z "$pkg" ] && continue
        case "$pkg" in \#*) continue ;; esac
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done < "$here/deps/$list.txt"
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "deps: all Debian packages present ($*)"
    exit 0
fi
echo "deps: installing missing Debian packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
