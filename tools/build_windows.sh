#!/usr/bin/env bash
# Cross-compiles Mellowtint for 64-bit and 32-bit Windows with MinGW-w64 in
# build/windows-ARCH and packs each into a zip with the pages and the music. Used by
# `./run windows` and by the wine test; the packages come from tools/deps/windows.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
for arch in "${@:-x86_64 i686}"; do
    for a in $arch; do
        echo "windows: cross-compiling Mellowtint for $a Windows in build/windows-$a"
        cmake -S . -B "build/windows-$a" -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake \
            -DMELLOWTINT_WINDOWS_ARCH="$a" -DCMAKE_BUILD_TYPE=Release > /dev/null
        cmake --build "build/windows-$a" -j "${JOBS:-$(nproc)}"
    done
done
ls build/windows-*/mellowtint-win*.zip
