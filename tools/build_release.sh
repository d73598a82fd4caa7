#!/usr/bin/env bash
# Configures and builds the program in build/release (RelWithDebInfo). Used by ./run and
# the Makefile; the packages come from tools/install_deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "build: configuring and compiling Mellowtint in build/release"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "${JOBS:-$(nproc)}" --target "${@:-mellowtint}"
