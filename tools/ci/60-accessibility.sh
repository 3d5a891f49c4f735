#!/usr/bin/env bash
# Accessibility check: runs the editor under Xvfb with a window manager and a private D-Bus
# session bus carrying the AT-SPI accessibility bus, and reads it from outside its process as
# a screen reader does (tools/ci/accessibility_check.py). Everything goes to a temporary folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/xvfb.sh"
build="${VORL_BUILD_DIR:-$here/build}"

if [ -z "${VORL_A11Y_SESSION:-}" ]; then
    "$here/tools/install_packages.sh" at-spi2-core python3-pyatspi dbus xvfb xauth openbox xdotool x11-utils
    cmake --build "$build" -j "$(nproc)" --target vorl vorl_make_sample
    exec dbus-run-session -- env VORL_A11Y_SESSION=1 bash "${BASH_SOURCE[0]}"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "60-accessibility: $*" >&2
    for log in "$work"/*.log; do echo "== $log" >&2; cat "$log" >&2; done
    exit 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

start_xvfb "$work" 1024x768x24
pids+=("$xvfb_pid")
export DISPLAY="$display"

# The window manager gives the focus back to the editor when the picker closes.
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# A window mapped before the window manager runs does not get the focus.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)

rom="$work/Match Tables.nes"
"$build/tools/sample_rom/vorl_make_sample" "$rom" >/dev/null
# Qt exposes its widgets on the accessibility bus when asked to, without a desktop setting.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/src/app/qt/vorl" "$rom" >"$work/vorl.log" 2>&1 &
pids+=($!)

timeout 120 /usr/bin/python3 "$here/tools/ci/accessibility_check.py" "$rom" || fail "the check failed"
echo "60-accessibility: passed"
