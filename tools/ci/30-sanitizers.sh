#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitizers/ and runs every test there, GUI tests included. Any report fails the
# check: each sanitizer stops its process at the first one, and the full test log is
# searched as well, for reports from processes whose exit status no test looks at.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build=build-sanitizers
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$build/Testing/Temporary/LastTest.log"; then
    echo "sanitizers: reports found in the test log"
    exit 1
fi
echo "sanitizers: no reports"
