#!/usr/bin/env bash
# Builds the whole project with AddressSanitizer and UndefinedBehaviorSanitizer by the
# "sanitizers" preset (in build-sanitizers/) and runs every test there, GUI tests included.
# Any report fails the check: each sanitizer stops its process at the first one, and the
# full test log is searched as well, for reports from processes whose exit status no test
# looks at.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tools/dev.sh packages

build=build-sanitizers
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
cmake --workflow --preset sanitizers

if grep -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$build/Testing/Temporary/LastTest.log"; then
    echo "sanitizers: reports found in the test log"
    exit 1
fi
echo "sanitizers: no reports"
