#!/usr/bin/env bash
# Times the editor's start-up under Xvfb: wall time from exec until its window is mapped
# and painted, and peak resident memory at that moment, interleaved run by run with three
# floors: a bare Qt Widgets window (bench/bare_window.cpp: QApplication, one QWidget,
# shown), a window that shows one word (bench/text_window.cpp: what any text costs), and
# the project's floor window (bench/floor_window.cpp: the editor's controls, fonts and
# captions without its logic). Prints min, median and max of each, and the ratios of the
# medians against each floor. Needs a build (tools/dev.sh test, or the README's build
# command).
#
# Usage: bench/startup.sh [--desktop] [RUNS]
#   RUNS >= 10 (default 15), after two warm-up runs each.
#   --desktop  runs them as on a desktop: with a session bus, a window manager (openbox) and
#              an accessibility bus, but no screen reader; without it, on a bare X server.
# The build folder is $VORL_BUILD_DIR, or build/ in the project folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"
desktop=false
if [ "${1:-}" = --desktop ]; then
    desktop=true
    shift
fi
runs="${1:-15}"
if [ $# -gt 1 ] || ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 10 ]; then
    echo "usage: $0 [--desktop] [RUNS], RUNS at least 10" >&2
    exit 2
fi

editor="$build/src/app/qt/vorl"
floor="$build/bench/vorl_floor_window"
bare="$build/bench/vorl_bare_window"
text="$build/bench/vorl_text_window"
watcher="$build/bench/vorl_first_frame"
make_sample="$build/tools/sample_rom/vorl_make_sample"
for program in "$editor" "$floor" "$bare" "$text" "$watcher" "$make_sample"; do
    [ -x "$program" ] || { echo "missing $program: build the project first" >&2; exit 1; }
done

$desktop && install_packages at-spi2-core dbus openbox xauth
started=$(date -u '+%Y-%m-%d %H:%M UTC')
start_load=$(cut -d' ' -f1 /proc/loadavg)
make_work_folder

if $desktop; then
    # Session bus, window manager and accessibility bus, with HOME and the XDG folders in the
    # work folder.
    start_accessibility_session "$work"
    conditions="as on a desktop (session bus, openbox, accessibility bus, no screen reader)"
else
    mkdir -p "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    # -noreset: without it the server resets when its last client leaves, between two runs,
    # and refuses the next one for a moment ("cannot open the display").
    start_xvfb "$work" 1280x1024x24 -noreset
    export DISPLAY="$display"
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    conditions="on a bare X server"
fi
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# The editor starts as on a first use: no stored path, so it opens DW4Hack.nes in the
# current folder, which is the sample image.
"$make_sample" "$work/DW4Hack.nes" >/dev/null
cd "$work"

measure() {  # program, result file
    local result
    result=$("$watcher" "$1" 2>>"$work/programs.log") || {
        echo "no first frame from $1:" >&2
        cat "$work/programs.log" >&2
        exit 1
    }
    echo "$result" >>"$2"
}

programs=(editor floor text bare)
declare -A path=([editor]="$editor" [floor]="$floor" [text]="$text" [bare]="$bare")
for _ in 1 2; do
    for name in "${programs[@]}"; do measure "${path[$name]}" "$work/warm-up"; done
done
# Each run starts with another of the four, so that none always follows the same one.
for run in $(seq "$runs"); do
    for k in 0 1 2 3; do
        name=${programs[$(((run + k) % 4))]}
        measure "${path[$name]}" "$work/$name"
    done
done

# min median max of column $2 (1: ms, 2: KiB shown as MiB) of file $1
stats() {
    cut -d' ' -f"$2" "$1" | sort -g | awk -v mib="$(( $2 == 2 ))" '
        { v[NR] = mib ? $1 / 1024 : $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%8.1f %8.1f %8.1f", v[1], m, v[NR]
        }'
}
median() { stats "$1" "$2" | awk '{ print $2 }'; }

echo "Start-up under Xvfb $conditions, $runs runs each after warm-up (exec to first painted frame)"
printf "%-8s %26s   %26s\n" "" "first frame, ms" "peak resident, MiB"
printf "%-8s %8s %8s %8s   %8s %8s %8s\n" "" min median max min median max
for name in "${programs[@]}"; do
    printf "%-8s %s   %s\n" "$name" "$(stats "$work/$name" 1)" "$(stats "$work/$name" 2)"
done
# ratio FLOOR [TIME_LIMIT MEMORY_LIMIT]: the editor's medians against those of FLOOR.
ratio() {
    awk -v floor="$1" -v tl="${2:-0}" -v ml="${3:-0}" \
        -v et="$(median "$work/editor" 1)" -v ft="$(median "$work/$1" 1)" \
        -v em="$(median "$work/editor" 2)" -v fm="$(median "$work/$1" 2)" '
        function verdict(ratio, limit) {
            if (limit == 0) return sprintf("%.2fx", ratio)
            return sprintf("%.2fx (target <= %.2fx, %s)", ratio, limit, ratio <= limit ? "met" : "MISSED")
        }
        BEGIN { printf "against the %s window: first frame %s, peak memory %s\n", floor, verdict(et / ft, tl), verdict(em / fm, ml) }'
}
echo "Ratio of medians"
ratio bare 1.10 1.08
ratio text
ratio floor 1.10 1.10
# When, where and at what load: the figures mean little without them.
model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
online=$(nproc --all)
allowed=$(nproc)
if [ "$allowed" -eq "$online" ]; then
    on="all of them"
else
    on="$allowed (CPUs $(taskset -cp $$ | sed 's/.*: //'))"
fi
echo "Measured $started on ${model:+$model, }$online CPUs; this run on $on"
echo "Load average (1 minute) $start_load at the start, $(cut -d' ' -f1 /proc/loadavg) at the end"
