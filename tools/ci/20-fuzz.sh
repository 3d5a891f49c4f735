#!/usr/bin/env bash
# Builds the tree with clang and libFuzzer by the "fuzz" preset (in build-fuzz/), replays
# every seed corpus there, then runs each fuzz target for a bounded time from its corpus
# (VORL_FUZZ_SECONDS each, 15 by default), printing how many inputs it ran. A broken rule,
# a crash or a sanitizer report fails the check and prints the input that caused it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib.sh

packages=(clang-14 libclang-rt-14-dev)
install_packages "${packages[@]}"

export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --workflow --preset fuzz

seconds="${VORL_FUZZ_SECONDS:-15}"
scratch=$(mktemp -d)
on_exit "rm -rf '$scratch'"
# fuzz/CMakeLists.txt lists the targets: a line each, with name, executable and corpus.
while IFS=$'\t' read -r target program corpus; do
    # New inputs go to a scratch folder, so the repository's seeds stay as they are.
    mkdir -p "$scratch/$target"
    log="$scratch/$target.log"
    if ! "$program" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
            -artifact_prefix="$scratch/$target/" "$scratch/$target" "$corpus" >"$log" 2>&1; then
        tail -n 40 "$log"
        for artifact in "$scratch/$target"/crash-* "$scratch/$target"/leak-* "$scratch/$target"/timeout-*; do
            [ -e "$artifact" ] || continue
            echo "input that failed ($artifact):"
            od -c "$artifact" | head -n 20
        done
        echo "fuzz: $target failed"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ran $runs inputs in ${seconds} s without a fault"
done <build-fuzz/fuzz/fuzz_targets.txt
