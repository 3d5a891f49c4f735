#!/usr/bin/env bash
# Runs the Orca screen reader headless on the editor and writes what it speaks, key by key,
# to build/orca/transcript.txt (its whole debug output beside it, in debug.out). For a look
# by hand, not for CI: Orca's timing varies, so it checks nothing.
# Usage: tools/orca_transcript.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"
out="$build/orca"

install_packages orca speech-dispatcher espeak-ng at-spi2-core python3-pyatspi dbus xvfb \
    xauth openbox xdotool x11-utils
cmake --build "$build" -j "$(nproc)" --target vorl vorl_make_sample

make_work_folder
mkdir -p "$out"
start_accessibility_session "$work"

rom="$work/DW4Hack.nes"
"$build/tools/sample_rom/vorl_make_sample" "$rom" >/dev/null

# Without a braille display, the braille monitor makes Orca write each braille line into its
# debug output.
debug="$out/debug.out"
start_orca "$work" "$debug"
sleep 6

marks="$work/marks"
: >"$marks"
mark() {
    echo "$(date +%H:%M:%S.%N | cut -c1-12) $1" >>"$marks"
}

# The editor starts while Orca runs, as from a desktop with a screen reader on.
mark "Start-up on the sample image"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/src/app/qt/vorl" "$rom" >"$out/vorl.log" 2>&1 &
vorl_pid=$!
track_pid "$vorl_pid"
sleep 4

# Each step: a label for the transcript, then the keys pressed.
skip_to_25=$(printf 'Next %.0s' $(seq 23))
steps=(
    "Tab to the odds boxes|Tab Tab"
    "Tab to the next odds box|Tab"
    "Page Down: the next record|Next"
    "Ctrl+G: reveal the offset box, focus in it|ctrl+g"
    "Tab to Undo|Tab"
    "Enter on Undo|Return"
    "Tab to contender 2|Tab"
    "Enter on contender 2: the picker opens|Return"
    "Down in the list|Down"
    "Esc: the picker closes|Escape"
    "F2: the full ID listing|F2"
    "End in the listing|End"
    "Esc|Escape"
    "Ctrl+S: Save|ctrl+s"
    "Alt+Left: the previous record|alt+Left"
    "Tab on to Chapter 5, and Space|Tab Tab Tab Tab space"
    "Shift+Tab to the path box, End, type x, and wait|shift+Tab End x"
    "BackSpace: the path is taken again|BackSpace"
    "Ctrl+G, Shift+Tab to contender 1's odds, type 7|ctrl+g shift+Tab 7"
    "Page Down: the edit dropped|Next"
    "Tab to Previous, then Page Down to match 25|shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ${skip_to_25}"
    "Space on Next: match 26, the focus to Previous|Tab space"
    "Page Down at the last match|Next"
    "Space again: back to match 25|space"
)
for step in "${steps[@]}"; do
    mark "${step%%|*}"
    for key in ${step#*|}; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
    sleep 2
done

# A start-up on a file that is not there.
stop_process "$vorl_pid"
sleep 1
mark "Start-up on a missing file"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/src/app/qt/vorl" "$work/DW4Hack2.nes" >>"$out/vorl.log" 2>&1 &
vorl_pid=$!
track_pid "$vorl_pid"
sleep 5
kill -KILL "$orca_pid"
wait "$orca_pid" 2>/dev/null || true

# The transcript: each step's label, then what Orca spoke after it and, marked "braille:",
# each line it wrote to the braille display.
{
    echo "Orca started"
    {
        grep -h "SPEECH OUTPUT" "$debug" | sed -E "s/^([0-9:.]{12}).*SPEECH OUTPUT: '(.*)' ?[[{].*$/\1 S \2/"
        grep -h "BRAILLE LINE" "$debug" | sed -E "s/^([0-9:.]{12}).*BRAILLE LINE: *'(.*)'$/\1 B \2/"
        cat "$marks"
    } | sort | sed -E 's/^[0-9:.]{12} S /    /; s/^[0-9:.]{12} B /    braille: /; s/^[0-9:.]{12} /\n/'
} >"$out/transcript.txt"
echo "Orca's speech: $out/transcript.txt"
