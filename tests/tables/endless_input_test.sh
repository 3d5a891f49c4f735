#!/usr/bin/env bash
# vorl-tables fed an endless or huge input under a memory limit, as a shell user can:
# each import must end at once with status 1 and a message, having written nothing.
# Usage: endless_input_test.sh VORL_TABLES VORL_MAKE_SAMPLE [ADDRESS_SPACE_KIB]
# An AddressSanitizer build reserves terabytes of shadow memory at start, so it runs with no
# limit (ADDRESS_SPACE_KIB "unlimited"); the time and status checks still hold there.
set -uo pipefail
tables=$1
make_sample=$2
address_space=${3:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$make_sample" rom.nes >/dev/null
cp rom.nes original.nes
# 100 MB of one row repeated: a million duplicates if it were read.
row='Chapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1'
{
    echo 'table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4'
    yes "$row" | head -c 100000000
} >huge.csv
failures=0
# 100 MB of address space by default: far below what reading all of huge.csv would take.
for command in "import rom.nes /dev/zero" "import rom.nes - </dev/zero" "import rom.nes huge.csv" \
    "import rom.nes - <huge.csv" "import rom.nes /dev/zero --format json"; do
    start=$(date +%s%N)
    bash -c "ulimit -v $address_space; timeout 20 $tables $command" >out.txt 2>err.txt
    status=$?
    took=$((($(date +%s%N) - start) / 1000000))
    if [ "$status" != 1 ] || ! grep -q "larger than 1 MiB, which no table file is; nothing written" err.txt; then
        echo "FAIL: $command: status $status: $(head -c 500 err.txt)"
        failures=$((failures + 1))
    fi
    [ "$took" -lt 10000 ] || { echo "FAIL: $command took $took ms"; failures=$((failures + 1)); }
    cmp -s rom.nes original.nes || { echo "FAIL: $command changed the ROM"; failures=$((failures + 1)); }
    echo "$command: status $status in $took ms"
done
[ "$failures" = 0 ]
