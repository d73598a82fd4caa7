#!/usr/bin/env bash
# Configures and builds one of the two clang builds of the tests: "fuzz" builds the fuzz
# targets of tests/fuzz (libFuzzer, ASan, UBSan) in build/fuzz, "tsan" the threaded tests
# with ThreadSanitizer in build/tsan. Optimised, with line tables for the reports. Used by
# ./test and tools/fuzz.sh; the packages come from tools/install_deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    fuzz) option=MELLOWTINT_FUZZ target=fuzz_targets ;;
    tsan) option=MELLOWTINT_TSAN target=threaded_tests ;;
    *) echo "usage: tools/build_clang.sh fuzz|tsan" >&2; exit 2 ;;
esac
echo "$1: configuring and compiling with clang in build/$1"
flags="-O1 -gline-tables-only"
CC=clang CXX=clang++ cmake -S . -B "build/$1" -D"$option"=ON -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" > /dev/null
cmake --build "build/$1" -j "${JOBS:-$(nproc)}" --target "$target"
