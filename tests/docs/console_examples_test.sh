#!/usr/bin/env bash
# Runs every console example of the README and docs/ against the sample image and compares
# each command's output with what the document shows, so that no example can drift from the
# programs. Each document runs its examples in order, in a folder of its own that starts
# with the sample image DW4Hack.nes, with vorl-tables and vorl_make_sample on the PATH. A
# difference is shown as a diff of the document; --update writes the programs' output into
# the documents instead.
# Usage: console_examples_test.sh SOURCE_FOLDER VORL_TABLES VORL_MAKE_SAMPLE [--update]
set -uo pipefail
source_folder=$1
tables=$(realpath "$2")
make_sample=$(realpath "$3")
update=${4:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$tables" "$work/bin/vorl-tables"
ln -s "$make_sample" "$work/bin/vorl_make_sample"
failures=0

# The document as the programs would have it: each command of a console block followed by
# what it prints (standard output and error as a terminal shows them), the rest unchanged.
render() {
    local document=$1 folder=$2 in_block=0 line status
    while IFS= read -r line || [ -n "$line" ]; do
        if ((in_block)); then
            if [ "$line" = '```' ]; then
                in_block=0
                printf '%s\n' "$line"
            elif [ "${line:0:2}" = '$ ' ]; then
                printf '%s\n' "$line"
                (cd "$folder" && HOME="$folder" PATH="$work/bin:$PATH" bash -c "${line:2}" </dev/null \
                    >"$work/output" 2>&1)
                status=$?
                # A terminal shows a CSV's CRLF line ends as plain line ends.
                sed 's/\r$//' "$work/output"
                # A command that is missing or killed is a broken example, whatever it printed.
                if ((status >= 126)); then
                    echo "FAIL: ${document#"$source_folder"/}: \"${line:2}\" ended with status $status" >&2
                    return 1
                fi
            fi
        else
            printf '%s\n' "$line"
            [ "$line" != '```console' ] || in_block=1
        fi
    done <"$document"
}

for document in "$source_folder/README.md" "$source_folder"/docs/*.md; do
    grep -q '^```console$' "$document" || continue
    name=${document#"$source_folder"/}
    folder="$work/run/${name//\//_}"
    mkdir -p "$folder"
    "$make_sample" "$folder/DW4Hack.nes" >/dev/null
    if ! render "$document" "$folder" >"$work/rendered.md"; then
        failures=$((failures + 1))
    elif [ "$update" = --update ]; then
        cmp -s "$work/rendered.md" "$document" || { cp "$work/rendered.md" "$document" && echo "updated $name"; }
    elif ! diff -u --label "$name (as written)" --label "$name (as the programs print it)" \
        "$document" "$work/rendered.md"; then
        failures=$((failures + 1))
    fi
done

((failures == 0)) || { echo "$failures documents differ from what the programs print" \
    "(tools/update_doc_examples.sh writes their output in)"; exit 1; }
