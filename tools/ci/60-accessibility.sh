#!/usr/bin/env bash
# Accessibility check: runs the editor under Xvfb with a window manager and a private D-Bus
# session bus carrying the AT-SPI accessibility bus, and reads it from outside its process as
# a screen reader does (tools/ci/accessibility_check.py). Everything goes to a temporary folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"

install_packages at-spi2-core python3-pyatspi dbus xvfb xauth openbox xdotool x11-utils
build_native "$build" vorl vorl_make_sample

make_work_folder
show_on_failure "$work/openbox.log" "$work/at-spi.log" "$work/vorl.log"
start_accessibility_session "$work"

rom="$work/Match Tables.nes"
"$build/tools/sample_rom/vorl_make_sample" "$rom" >/dev/null
# Qt exposes its widgets on the accessibility bus when asked to, without a desktop setting.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/src/app/qt/vorl" "$rom" >"$work/vorl.log" 2>&1 &
track_pid $!

timeout 180 /usr/bin/python3 "$here/tools/ci/accessibility_check.py" "$rom" "$build/src/app/qt/vorl" ||
    fail "the check failed"
echo "60-accessibility: passed"
