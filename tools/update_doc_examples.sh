#!/usr/bin/env bash
# Writes into the README and docs/ what each console example's commands print now, after a
# message changed on purpose; review the result with git diff. Needs a build (build/, or
# VORL_BUILD_DIR).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VORL_BUILD_DIR:-$here/build}"
cmake --build "$build" --target vorl-tables vorl_make_sample >/dev/null
exec bash "$here/tests/docs/console_examples_test.sh" "$here" "$build/src/tables/vorl-tables" \
    "$build/tools/sample_rom/vorl_make_sample" --update
