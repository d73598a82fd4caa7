#!/bin/sh
# Regenerates every picture, sound, page and the tune from the generators in
# this folder, deterministically. Needs python3-pil, python3-numpy and the
# fonts-comic-neue and fonts-liberation2 packages. Run from anywhere:
#   tools/assets/make_assets.sh            (or: make assets)
# A preview of the screens can be made with tools/assets/preview.py <root> <dir>.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
python=/usr/bin/python3
cd "$here"
$python make_ui.py "$root"
$python make_sounds.py "$root"
$python make_tune.py "$root"
$python make_pages.py "$root"
$python make_rc.py "$root"
$python export_icons.py "$root"
