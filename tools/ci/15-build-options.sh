#!/usr/bin/env bash
# The build options in combination: configures the project with each combination of
# VORL_FUZZ, VORL_SANITIZE, BUILD_TESTING and VORL_BENCH, then builds and runs the ones that
# no preset and no other check builds, far enough to link and start a program, a test, a fuzz
# target and a benchmark against the core as that combination compiles it. The presets'
# own combinations are built whole by tools/dev.sh test (default), 20-fuzz.sh (fuzz),
# 30-sanitizers.sh (sanitizers) and 50-package.sh (BUILD_TESTING=OFF).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib.sh

tools/dev.sh packages
install_packages clang-14 libclang-rt-14-dev
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
make_work_folder
here=$(pwd)

# configure FOLDER FUZZ SANITIZE TESTING BENCH: configures a build of its own in FOLDER,
# with clang where libFuzzer needs it and the project's default compiler otherwise.
configure() {
    local folder=$1 fuzz=$2 sanitize=$3 testing=$4 bench=$5 compiler=()
    [ "$fuzz" = ON ] && compiler=(-DCMAKE_CXX_COMPILER=clang++-14)
    cmake -S "$here" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" -DVORL_FUZZ="$fuzz" \
        -DVORL_SANITIZE="$sanitize" -DBUILD_TESTING="$testing" -DVORL_BENCH="$bench" >"$folder.log" 2>&1 ||
        { cat "$folder.log" >&2; fail "configuring with $(combination "$@") failed"; }
}

combination() {
    echo "VORL_FUZZ=$2 VORL_SANITIZE=${3:-(none)} BUILD_TESTING=$4 VORL_BENCH=$5"
}

# All at once: a configure waits mostly on the compiler checks of one process.
count=0
configures=()
for fuzz in OFF ON; do
    for sanitize in "" "address,undefined"; do
        for testing in ON OFF; do
            for bench in OFF ON; do
                count=$((count + 1))
                (configure "$work/configured-$count" "$fuzz" "$sanitize" "$testing" "$bench") &
                configures+=($!)
            done
        done
    done
done
for pid in "${configures[@]}"; do
    wait "$pid" || fail "a combination does not configure (its log is above)"
done
rm -rf "$work"/configured-*
echo "15-build-options: all $count combinations configure"

# build NAME FUZZ SANITIZE TESTING BENCH TARGET...: builds the targets of one combination.
build() {
    local name=$1 folder="$work/$1"
    shift
    local options=("$1" "$2" "$3" "$4")
    shift 4
    configure "$folder" "${options[@]}"
    cmake --build "$folder" --target "$@" >"$folder/build.log" 2>&1 ||
        { tail -n 40 "$folder/build.log" >&2; fail "building $* with $(combination x "${options[@]}") failed"; }
    echo "15-build-options: $name ($(combination x "${options[@]}")) builds $*"
}

# The fuzz targets driven by libFuzzer, but no sanitizer: the core carries the fuzzer's
# coverage hooks, so every program, test and benchmark that links it must link their runtime.
build fuzz-alone ON "" ON ON vorl_make_sample vorl-tables vorl_tables_diff_test fuzz_import_file vorl_bench
folder="$work/fuzz-alone"
"$folder/tools/sample_rom/vorl_make_sample" "$work/rom.nes" >/dev/null || fail "vorl_make_sample did not run"
"$folder/src/tables/vorl-tables" export "$work/rom.nes" -o "$work/rom.csv" || fail "vorl-tables did not run"
"$folder/tests/tables/vorl_tables_diff_test" >"$work/diff_test.log" 2>&1 ||
    { cat "$work/diff_test.log" >&2; fail "the diff test failed in the fuzz-alone build"; }
"$folder/fuzz/fuzz_import_file" -runs=0 fuzz/corpus/fuzz_import_file >"$work/fuzz.log" 2>&1 ||
    { tail -n 20 "$work/fuzz.log" >&2; fail "fuzz_import_file did not replay its corpus"; }
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$folder/bench/vorl_bench" --benchmark_list_tests >/dev/null ||
    fail "vorl_bench did not start"

# A sanitizer without the fuzzer, and the options that the programs alone must ignore.
build sanitize-alone OFF undefined ON OFF vorl_make_sample vorl_tables_diff_test fuzz_import_file
"$work/sanitize-alone/tests/tables/vorl_tables_diff_test" >"$work/diff_test.log" 2>&1 ||
    { cat "$work/diff_test.log" >&2; fail "the diff test failed in the sanitize-alone build"; }
build programs-alone ON undefined OFF ON vorl_make_sample vorl-tables
"$work/programs-alone/tools/sample_rom/vorl_make_sample" "$work/rom.nes" >/dev/null ||
    fail "vorl_make_sample did not run in the programs-alone build"
echo "15-build-options: passed"
