#!/usr/bin/env bash
# vorl-tables run from a shell as users run it, with its outputs redirected where writing
# fails or would land on the ROM: every such run must fail with its status and a message
# naming the output, and leave the ROM and an existing output file exactly as they were.
# Run as root, a faulty program could replace whatever it is pointed at, so it is pointed at
# nothing of the machine's own: a full file system stands for /dev/full, device nodes of the
# test's own for /dev/null, all in a temporary folder of a private mount namespace.
# Usage: outputs_test.sh VORL_TABLES VORL_MAKE_SAMPLE
set -uo pipefail
tables=$1
make_sample=$2
if [ -z "${VORL_OUTPUTS_NAMESPACE:-}" ]; then
    # As root a mount namespace of its own; otherwise through a user namespace.
    for runner in "unshare -m" "unshare -Urm"; do
        if $runner true 2>/dev/null; then
            VORL_OUTPUTS_NAMESPACE=1 exec $runner bash "$0" "$@"
        fi
    done
    echo "no mount namespace here: the runs onto a full device and a device node are left out"
fi
# Root could harm the machine's /dev through a faulty program given -o /dev/stdout (a file
# renamed over the name): in its own mount namespace it gets a /dev of its own, holding only
# the names the runs use; elsewhere those runs are left out.
own_dev=
if [ -n "${VORL_OUTPUTS_NAMESPACE:-}" ] && [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=16k,mode=755 tmpfs /dev &&
    mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/zero c 1 5 && mknod -m 444 /dev/urandom c 1 9; then
    ln -s /proc/self/fd /dev/fd
    ln -s /proc/self/fd/0 /dev/stdin
    ln -s /proc/self/fd/1 /dev/stdout
    ln -s /proc/self/fd/2 /dev/stderr
    own_dev=yes
fi
# Without root, the machine's /dev cannot be written.
[ "$(id -u)" != 0 ] && own_dev=unprivileged
work=$(mktemp -d)
trap 'umount "$work/full" "$work/full-device" "$work/devices" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
"$make_sample" rom.nes >/dev/null
cp rom.nes original.nes
printf 'table,match,monster1,odds1,monster2,odds2,monster3,odds3,monster4,odds4\nChapter 5,1,Slime,1,Slime,1,Slime,1,Slime,1\n' >one.csv
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A file system with no room left: any write to a file on it fails as on /dev/full.
full_device=
mkdir full-device devices
if [ -n "${VORL_OUTPUTS_NAMESPACE:-}" ] && mount -t tmpfs -o size=4k tmpfs full-device; then
    head -c 65536 /dev/zero >full-device/filler 2>/dev/null
    full_device=full-device/stdout
fi
# Device nodes need a mount without nodev, and the right to make them, which a user
# namespace lacks.
device=
if [ -n "${VORL_OUTPUTS_NAMESPACE:-}" ] && mount -t tmpfs -o size=16k tmpfs devices &&
    mknod devices/null c 1 3 2>/dev/null; then
    device=devices/null
fi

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
    if [ -n "$full_device" ]; then
        check "$command onto a full device" 3 "standard output: cannot write: No space left on device" \
            "$t $command >$full_device"
    fi
    check "$command with standard output closed" 3 "standard output: cannot write: Bad file descriptor" \
        "$t $command >&-"
done
if [ -n "$full_device" ]; then
    check "an import onto a full device writes nothing" 3 "rom.nes: nothing written" \
        "$t import rom.nes one.csv >$full_device"
fi
# Standard input whose first read fails: the reason is the system's.
check "an import from a folder as standard input" 1 "<stdin>: cannot read: Is a directory" "$t import rom.nes - <."

for command in "show rom.nes" "export rom.nes" "import rom.nes one.csv" "import rom.nes bad-input.csv"; do
    check "$command with standard output onto the ROM" 2 "rom.nes: standard output is the ROM itself" \
        "$t $command 1<>rom.nes"
    check "$command with standard error onto the ROM" 2 "" "$t $command 2<>rom.nes >out.txt"
done

# -o naming the program's own standard output or error, which is appended to a log with a
# second name: written as that stream is, in place, after what the log held.
cp rom.nes hack.nes
"$t" import hack.nes one.csv >/dev/null
"$t" export rom.nes >export.csv
"$t" patch original.nes hack.nes -o - >patch.ips
outputs=(/proc/self/fd/1 /proc/self/fd/2 log.txt)
if [ -n "$own_dev" ]; then
    outputs+=(/dev/stdout /dev/fd/1 /dev/stderr /dev/fd/2)
else
    echo "no /dev of the test's own here: -o /dev/stdout and /dev/stderr are left out"
fi
for output in "${outputs[@]}"; do
    for command in "export rom.nes" "patch original.nes hack.nes"; do
        echo "earlier" >log.txt
        ln -f log.txt log-link.txt
        stream=1
        case $output in *2 | /dev/stderr) stream=2 ;; esac
        expected=export.csv
        [ "${command%% *}" = patch ] && expected=patch.ips
        bash -c "$t $command -o $output $stream>>log.txt" 2>err.txt >/dev/null
        got=$?
        [ "$got" = 0 ] || fail "$command -o $output onto an appended log: status $got ($(cat err.txt))"
        { echo "earlier"; cat "$expected"; } | cmp -s - log.txt ||
            fail "$command -o $output onto an appended log: the log holds $(head -c 80 log.txt)"
        [ log.txt -ef log-link.txt ] || fail "$command -o $output split the log's hard link"
    done
done
rm -f log.txt log-link.txt

# An import's patch onto the file its rows come from, named or read on standard input.
cp one.csv in.csv
check "--patch onto standard input's file" 2 "in.csv: is the import's standard input itself" \
    "$t import rom.nes - --patch in.csv <in.csv"
cmp -s in.csv one.csv || fail "--patch onto standard input's file changed it"
check "--patch - with standard output onto the input" 2 "standard output: is the import file itself" \
    "$t import rom.nes in.csv --patch - 1<>in.csv"
cmp -s in.csv one.csv || fail "--patch - onto the input changed it"

# A pipe whose reader has gone: a failed write with its reason and status 3, not SIGPIPE.
mkfifo closed
for command in "show rom.nes" "export rom.nes" "import rom.nes one.csv"; do
    check "$command into a closed pipe" 3 "standard output: cannot write: Broken pipe" \
        "exec 4<>closed 5>closed 4<&-; $t $command >&5"
done
check "an import into a closed pipe writes nothing" 3 "rom.nes: nothing written" \
    "exec 4<>closed 5>closed 4<&-; $t import rom.nes one.csv >&5"

# -o onto names that reach the ROM.
ln -s rom.nes link.csv
ln rom.nes hard.csv
for output in rom.nes link.csv hard.csv ./rom.nes; do
    check "-o $output" 2 "$output: is the ROM itself; name another output file" "$t export rom.nes -o $output"
done
rm hard.csv

# -o onto something that is not a regular file is refused, and it stays what it was. A FIFO,
# as ROM and as -o, with a writer waiting at its other end: refused by its type and never
# opened, which would let the writer go on and then end it by SIGPIPE.
mkfifo pipe
(echo data >pipe) &
writer=$!
sleep 0.2
check "show on a pipe" 3 "pipe: a FIFO, not a regular file" "timeout 20 $t show pipe"
check "-o onto a pipe" 3 "pipe: cannot write: a FIFO, not a regular file" "timeout 20 $t export rom.nes -o pipe"
sleep 0.2
kill -0 "$writer" 2>/dev/null || fail "the pipe's writer did not keep waiting"
[ "$(timeout 10 cat pipe)" = data ] || fail "the pipe's writer lost its data"
wait "$writer" || fail "the pipe's writer ended with status $?"
[ -p pipe ] || fail "the pipe is no longer a pipe"
if [ -n "$device" ]; then
    check "-o onto a device" 3 "$device: cannot write: a device, not a regular file" "$t export rom.nes -o $device"
    [ -c "$device" ] && [ "$(stat -c %t:%T "$device")" = 1:3 ] || fail "$device is no longer the null device"
else
    echo "no device node can be made here: -o onto a device is left out, onto a pipe checked"
fi

# -o onto a full file system keeps the old file whole and leaves no temporary file behind.
mkdir full
mount_full='mount -t tmpfs -o size=16k tmpfs full && echo "old content" >full/out.csv &&
    (head -c 65536 /dev/zero >full/filler 2>/dev/null; true) &&
    '"$t"' export rom.nes -o full/out.csv; s=$?; echo "status $s"; cat full/out.csv; ls -A full'
if [ -n "${VORL_OUTPUTS_NAMESPACE:-}" ]; then
    result=$(bash -c "$mount_full" 2>err.txt)
    expected=$'status 3\nold content\nfiller\nout.csv'
    [ "$result" = "$expected" ] || fail "-o onto a full file system: got \"$result\" ($(cat err.txt))"
    grep -qF "full/out.csv: cannot write: No space left on device; the file is as it was" err.txt ||
        fail "-o onto a full file system: $(cat err.txt)"
else
    echo "no mount namespace here: -o onto a full file system is left to the unit test of the seam"
fi

[ "$failures" = 0 ] || exit 1
echo "all outputs checked"
