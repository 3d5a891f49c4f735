#!/usr/bin/env bash
# vorl-tables run from a shell as users run it, with its outputs redirected where writing
# fails or would land on the ROM: every such run must fail with its status and a message
# naming the output, and leave the ROM and an existing output file exactly as they were.
# Usage: outputs_test.sh VORL_TABLES VORL_MAKE_SAMPLE
set -uo pipefail
tables=$1
make_sample=$2
work=$(mktemp -d)
trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
"$make_sample" rom.nes >/dev/null
cp rom.nes original.nes
printf 'table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\nChapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n' >one.csv
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check NAME STATUS MESSAGE -- COMMAND...: runs COMMAND (a shell text, for its redirections)
# and wants STATUS, MESSAGE within standard error (empty: nothing there), and the ROM unchanged.
check() {
    local name=$1 status=$2 message=$3 command=$4
    bash -c "$command" 2>err.txt
    local got=$?
    [ "$got" = "$status" ] || fail "$name: status $got, not $status ($(cat err.txt))"
    if [ -z "$message" ]; then
        [ ! -s err.txt ] || fail "$name: standard error holds: $(cat err.txt)"
    else
        grep -qF -- "$message" err.txt || fail "$name: no \"$message\" in: $(cat err.txt)"
    fi
    cmp -s rom.nes original.nes || fail "$name: the ROM changed"
    cp original.nes rom.nes
}

t=$tables
for command in "show rom.nes" "export rom.nes" "export rom.nes --format json" "import rom.nes one.csv" "--help"; do
    check "$command onto a full device" 3 "standard output: cannot write: No space left on device" \
        "$t $command >/dev/full"
    check "$command with standard output closed" 3 "standard output: cannot write: Bad file descriptor" \
        "$t $command >&-"
done
check "an import onto a full device writes nothing" 3 "rom.nes: nothing written" "$t import rom.nes one.csv >/dev/full"
# Standard input whose first read fails: the reason is the system's.
check "an import from a folder as standard input" 1 "<stdin>: cannot read: Is a directory" "$t import rom.nes - <."

for command in "show rom.nes" "export rom.nes" "import rom.nes one.csv" "import rom.nes bad-input.csv"; do
    check "$command with standard output onto the ROM" 2 "rom.nes: standard output is the ROM itself" \
        "$t $command 1<>rom.nes"
    check "$command with standard error onto the ROM" 2 "" "$t $command 2<>rom.nes >/dev/null"
done

# -o onto names that reach the ROM.
ln -s rom.nes link.csv
ln rom.nes hard.csv
for output in rom.nes link.csv hard.csv ./rom.nes; do
    check "-o $output" 2 "$output: is the ROM itself; name another output file" "$t export rom.nes -o $output"
done
rm hard.csv

# -o onto something that is not a regular file is refused, and the device stays a device.
check "-o onto a device" 3 "/dev/null: cannot write: not a regular file" "$t export rom.nes -o /dev/null"
[ -c /dev/null ] || fail "/dev/null is no longer a device"

# -o onto a full file system keeps the old file whole and leaves no temporary file behind.
# A small tmpfs needs a mount namespace of its own: as root, or through a user namespace.
mkdir full
mount_full='mount -t tmpfs -o size=16k tmpfs full && echo "old content" >full/out.csv &&
    (head -c 65536 /dev/zero >full/filler 2>/dev/null; true) &&
    '"$t"' export rom.nes -o full/out.csv; s=$?; echo "status $s"; cat full/out.csv; ls -A full'
if unshare -m true 2>/dev/null; then
    runner=(unshare -m bash -c)
elif unshare -Urm true 2>/dev/null; then
    runner=(unshare -Urm bash -c)
else
    runner=()
fi
if [ ${#runner[@]} -gt 0 ]; then
    result=$("${runner[@]}" "$mount_full" 2>err.txt)
    expected=$'status 3\nold content\nfiller\nout.csv'
    [ "$result" = "$expected" ] || fail "-o onto a full file system: got \"$result\" ($(cat err.txt))"
    grep -qF "full/out.csv: cannot write: No space left on device; the file is as it was" err.txt ||
        fail "-o onto a full file system: $(cat err.txt)"
else
    echo "no mount namespace here: -o onto a full file system is left to the unit test of the seam"
fi

[ "$failures" = 0 ] || exit 1
echo "all outputs checked"
