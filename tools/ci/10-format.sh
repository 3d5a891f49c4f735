#!/usr/bin/env bash
# Formatting check: every C++ file the repository tracks is as clang-format 14 writes it by
# the project's .clang-format. Lists each file that is not, with the first differences; the
# remedy is clang-format-14 -i on those files.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source tools/lib.sh

install_packages clang-format-14 git
make_work_folder

mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || fail "git lists no C++ file"
unformatted=()
for file in "${files[@]}"; do
    clang-format-14 --style=file "$file" >"$work/formatted"
    if ! cmp -s "$file" "$work/formatted"; then
        unformatted+=("$file")
        diff -u "$file" "$work/formatted" | head -n 20 >&2 || true
    fi
done
[ ${#unformatted[@]} -eq 0 ] ||
    fail "${#unformatted[@]} of ${#files[@]} files differ from clang-format-14's: ${unformatted[*]}"
echo "10-format: ${#files[@]} C++ files as .clang-format writes them"
