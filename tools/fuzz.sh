#!/usr/bin/env bash
# Builds the fuzz targets (build/fuzz) and runs every one for the given number of seconds
# (600 when not given), all at once, each from its committed seeds and the inputs found
# before, and prints the inputs run, the coverage reached and any crash each found.
# Usage: tools/fuzz.sh [seconds per target]
set -euo pipefail
seconds=${1:-600}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"
tools/install_deps.sh build run test
tools/build_clang.sh fuzz
fuzz_dir=$source_dir/build/fuzz/tests/fuzz
status=0
for target in "$fuzz_dir"/*_fuzz; do
    name=$(basename "$target" _fuzz)
    mkdir -p "$fuzz_dir/found/$name"
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$fuzz_dir/$name-" \
        "$fuzz_dir/found/$name" "$source_dir/tests/fuzz/corpus/$name" > "$fuzz_dir/$name.log" 2>&1 &
done
wait || status=1
for log in "$fuzz_dir"/*.log; do
    name=$(basename "$log" .log)
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    coverage=$(grep -oE '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo "?")
    crashes=$(ls "$fuzz_dir" | grep -c "^$name-" || true)
    echo "fuzz: $name: $runs inputs, $coverage, $crashes crash files"
    [ "$crashes" -eq 0 ] || status=1
done
exit $status
