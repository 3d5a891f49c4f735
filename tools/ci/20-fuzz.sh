#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each for a
# bounded time from its seed corpus (VORL_FUZZ_SECONDS each, 15 by default), printing how
# many inputs it ran. A broken rule, a crash or a sanitizer report fails the check and
# prints the input that caused it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

packages=(clang-14 libclang-rt-14-dev)
tools/install_packages.sh "${packages[@]}"

targets=(fuzz_number_parse fuzz_odds_text fuzz_offset_text fuzz_record_file)
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORL_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

seconds="${VORL_FUZZ_SECONDS:-15}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "${targets[@]}"; do
    # New inputs go to a scratch folder, so the repository's seeds stay as they are.
    mkdir -p "$scratch/$target"
    log="$scratch/$target.log"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
            -artifact_prefix="$scratch/$target/" "$scratch/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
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
done
