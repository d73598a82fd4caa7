#!/usr/bin/env bash
# Installs the missing Debian packages of the named lists in tools/deps/ (build, run,
# test, assets; default: build run). As root it runs apt-get itself; as a user it uses
# sudo when there is one, and otherwise prints the apt-get line to run as root and fails.
# Needs nothing but bash, dpkg and apt. Prints what it does.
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
install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
        echo "deps: these Debian packages are missing and there is no sudo; as root, run:" >&2
        echo "    $install_line" >&2
        exit 1
    fi
    sudo="sudo"
fi
echo "deps: installing missing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
