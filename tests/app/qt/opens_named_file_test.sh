#!/usr/bin/env bash
# The real program started as "vorl FILE" reads FILE, not the ROM file it remembers. Both
# are acceptable ROM images in one folder, and the first file opened there must be FILE.
# Usage: opens_named_file_test.sh VORL VORL_MAKE_SAMPLE
set -uo pipefail
vorl=$1
make_sample=$2
work=$(mktemp -d)
watcher=
editor=
trap '[ -n "$editor" ] && kill "$editor" 2>/dev/null; [ -n "$watcher" ] && kill "$watcher" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "opens_named_file: $*" >&2
    exit 1
}

command -v inotifywait >/dev/null || fail "inotifywait (Debian's inotify-tools) is not installed"
mkdir -p "$work/roms" "$work/config/VorlDW4"
"$make_sample" "$work/roms/named.nes" >/dev/null || fail "the sample image was not made"
cp "$work/roms/named.nes" "$work/roms/remembered.nes"
printf '[Files]\nFilename=%s\n' "$work/roms/remembered.nes" >"$work/config/VorlDW4/VorlDW4.conf"

# Without -q inotifywait says on standard error when it is watching.
inotifywait -m -e open --format %f "$work/roms" >"$work/opened" 2>"$work/watch.log" &
watcher=$!
for _ in $(seq 100); do
    grep -q "Watches established" "$work/watch.log" && break
    sleep 0.1
done
grep -q "Watches established" "$work/watch.log" || fail "the folder could not be watched: $(cat "$work/watch.log")"

XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$vorl" "$work/roms/named.nes" >"$work/vorl.log" 2>&1 &
editor=$!
first=
for _ in $(seq 200); do
    # An open of the folder itself has no file name.
    first=$(grep -m 1 . "$work/opened")
    [ -n "$first" ] && break
    kill -0 "$editor" 2>/dev/null || fail "vorl ended before it opened a file: $(cat "$work/vorl.log")"
    sleep 0.1
done
[ "$first" = named.nes ] || fail "vorl FILE opened \"${first:-nothing within 20 s}\" first, not FILE"
echo "opens_named_file: vorl FILE opened FILE"
