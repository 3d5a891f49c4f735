#!/usr/bin/env bash
# Times the enemy picker's answer to assistive technology (bench/picker_latency.py) on the
# sample image, under Xvfb with a window manager and a private accessibility bus: to the AT-SPI
# focus event, and where Orca is installed also to Orca's speech, beside a GTK list of the same
# entries (zenity) as the floor. Needs a build (tools/dev.sh test).
# Usage: bench/picker_latency.sh [RUNS]     (default 10 openings, 4 arrow keys each)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"
runs="${1:-10}"

install_packages at-spi2-core python3-pyatspi dbus xvfb xauth openbox
make_work_folder
show_on_failure "$work/vorl.log"
start_accessibility_session "$work"

orca=()
if command -v orca >/dev/null; then
    install_packages speech-dispatcher espeak-ng zenity
    start_orca "$work" "$work/orca-debug.out"
    orca=(--orca "$work/orca-debug.out")
    sleep 6
fi

"$build/tools/sample_rom/vorl_make_sample" "$work/DW4Hack.nes" >/dev/null
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/src/app/qt/vorl" "$work/DW4Hack.nes" >"$work/vorl.log" 2>&1 &
track_pid $!

echo "picker latency, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg)"
timeout 900 /usr/bin/python3 "$here/bench/picker_latency.py" "$runs" "${orca[@]}" || fail "the measurement failed"
