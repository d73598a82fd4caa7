#!/usr/bin/env bash
# Screenshots of the built program on virtual displays of four sizes (1024x768,
# 1280x720, 1920x1080, 3840x2160): the intro, then the first page after clicks into
# its top-left and bottom-right corners, each mapped to the window by the scaling rule.
# Needs Xvfb, xdotool and imagemagick.
#   tools/display_screenshots.sh OUTDIR [FIRST_DISPLAY_NUMBER]   (default :70 to :73)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
number=${2:-70}
exe=$top/build/release/mellowtint

# Window pixel under the centre of screen pixel ($3, $4) on a $1 x $2 display.
window_point() {
    awk -v W="$1" -v H="$2" -v sx="$3" -v sy="$4" 'BEGIN {
        k = int(W / 800); if (int(H / 600) < k) k = int(H / 600)
        if (k >= 1 && k * 600 * 100 >= 80 * H) { w = 800 * k; h = 600 * k }
        else if (W * 600 <= H * 800) { w = W; h = int(W * 600 / 800) }
        else { h = H; w = int(H * 800 / 600) }
        printf "%d %d\n", int((W - w) / 2 + (sx + 0.5) * w / 800), int((H - h) / 2 + (sy + 0.5) * h / 600) }'
}

shoot() {
    local display=:$1 width=$2 height=$3 name=$out/scale_${2}x${3} xvfb pid work
    Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    work=$(mktemp -d)
    mkdir -m 700 "$work/run"
    sleep 1
    DISPLAY=$display XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy "$exe" --data-dir "$work/pages" > /dev/null &
    pid=$!
    sleep 2.5
    DISPLAY=$display import -window root "${name}_intro.png"
    DISPLAY=$display xdotool key Return
    sleep 1.5
    for corner in "1 1" "658 458"; do
        read -r x y < <(window_point "$width" "$height" $((70 + ${corner% *})) $((70 + ${corner#* })))
        DISPLAY=$display xdotool mousemove "$x" "$y" click 1
        sleep 3
    done
    DISPLAY=$display import -window root "${name}_page.png"
    kill "$pid" "$xvfb"
    wait "$pid" "$xvfb" 2> /dev/null || true
    rm -rf "$work"
    echo "screenshots: ${name}_intro.png ${name}_page.png"
}

shoot "$number" 1024 768 &
shoot $((number + 1)) 1280 720 &
shoot $((number + 2)) 1920 1080 &
shoot $((number + 3)) 3840 2160 &
wait
