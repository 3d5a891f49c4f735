#!/usr/bin/env bash
# Builds the tree with clang and libFuzzer by the "fuzz" preset (in build-fuzz/), replays
# every seed corpus there, then runs each fuzz target for a bounded time from its corpus
# (VORL_FUZZ_SECONDS each, 15 by default), printing how many inputs it ran and its exit
# status. A broken rule, a crash, a sanitizer report or any other non-zero status fails the
# check, which prints the status and what it means (the signal, where a signal ended the
# run) and the inputs libFuzzer kept, and leaves them with the log in build-fuzz/fuzz-findings/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib.sh

packages=(clang-14 libclang-rt-14-dev)
tools/dev.sh packages
install_packages "${packages[@]}"

export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --workflow --preset fuzz

seconds="${VORL_FUZZ_SECONDS:-15}"
scratch=$(mktemp -d)
on_exit "rm -rf '$scratch'"
# What a failed run leaves, its log and the inputs libFuzzer kept (crash-, leak-, timeout-,
# oom-, slow-unit-), stays here after the check, for CI to keep and a developer to replay.
findings=build-fuzz/fuzz-findings
rm -rf "$findings"

# The words for an exit status: libFuzzer's own codes, or the signal that ended the run.
status_meaning() {
    case $1 in
    0) echo "done" ;;
    1) echo "a sanitizer's report or a broken rule" ;;
    70) echo "a unit ran past the time limit" ;;
    77) echo "a crash or a broken rule, caught by libFuzzer" ;;
    *)
        if [ "$1" -gt 128 ]; then
            echo "killed by SIG$(kill -l $(($1 - 128))) (SIGKILL: the kernel's out-of-memory killer or an outside time limit)"
        else
            echo "an exit status libFuzzer does not use"
        fi
        ;;
    esac
}

# fuzz/CMakeLists.txt lists the targets: a line each, with name, executable and corpus.
failed=0
while IFS=$'\t' read -r target program corpus; do
    # New inputs go to a scratch folder, so the repository's seeds stay as they are.
    mkdir -p "$scratch/$target" "$findings/$target"
    log="$findings/$target/fuzz.log"
    status=0
    "$program" -max_total_time="$seconds" -max_len=512 -print_final_stats=1 \
        -artifact_prefix="$findings/$target/" "$scratch/$target" "$corpus" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "fuzz: $target exited with status $status: $(status_meaning "$status")"
        for artifact in "$findings/$target"/*; do
            [ "$artifact" != "$log" ] || continue
            echo "input that failed, kept as $artifact:"
            od -c "$artifact" | head -n 20
        done
        echo "fuzz: $target failed; its log and inputs are in $findings/$target/"
        failed=1
        continue
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ran $runs inputs in ${seconds} s without a fault (status 0)"
    rm -rf "${findings:?}/$target"
done <build-fuzz/fuzz/fuzz_targets.txt
exit "$failed"
