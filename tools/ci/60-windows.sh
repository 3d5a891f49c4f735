#!/usr/bin/env bash
# Windows check: cross-builds the editor for 64-bit Windows in build-windows/ (Qt and
# GoogleTest for mingw come from tools/windows/prepare.sh, built once into their cache), runs
# the whole test suite under Wine on Qt's offscreen platform, then the suites of the editor
# window and the picker once more on Qt's real windows platform, on an Xvfb display with a
# window manager. Ends with the time each step took.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/xvfb.sh"
build="${VORL_WINDOWS_BUILD_DIR:-$here/build-windows}"
packages=(xvfb xauth openbox x11-utils)
# Wine programs starved of the processor fail now and then to create a window, the hidden
# one that carries a Qt program's timers included, and then hang until their time-out: at
# most one program for two cores, and six in all. Even so it happens now and then; such a
# test passes when run again, where a real fault fails both times.
jobs=$(($(nproc) / 2))
jobs=$((jobs < 1 ? 1 : jobs > 6 ? 6 : jobs))
retry=(--repeat until-pass:2)

fail() {
    echo "60-windows: $*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=""
openbox_pid=""
timings=()

cleanup() {
    local status=$?
    set +e
    release_wine_desktop
    for pid in $openbox_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && timeout 30 wineserver -k 2>/dev/null
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# Runs a step and notes its wall time.
timed() {
    local name=$1 started=$SECONDS
    shift
    echo "-- $name"
    "$@"
    timings+=("$name: $((SECONDS - started)) s")
}

# An Xvfb once vanished mid-run, after which every window failed to appear: each step on the
# display checks that it is still there.
require_display() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb is gone: $(cat "$work/xvfb.log")"
    timeout 10 xdpyinfo -display "$display" >/dev/null || fail "the display $display does not answer"
}

configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/tools/windows/toolchain.cmake" >"$work/configure.log" ||
        { cat "$work/configure.log" >&2; fail "configuring the Windows build failed"; }
    cmake --build "$build" -j "$(nproc)"
}

# The emulator starts one Wine server and Wine's background services for the whole check,
# with their output away from any pipe that a caller reads to its end; a server started
# here would leave the services to the first test, which they would keep waiting.
start_wine() {
    export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all
    timeout 300 "$here/tools/windows/wine_run.sh" "$VORL_MINGW_CACHE" "$WINEPREFIX" cmd /c exit
}

# The desktop that the offscreen run held has no display: a fresh server after it starts
# the windows platform's desktop on the X display.
run_offscreen() {
    hold_wine_desktop "$build"
    ctest --test-dir "$build" --output-on-failure -j "$jobs" "${retry[@]}"
    release_wine_desktop
    timeout 60 wineserver -k || true
    timeout 60 wineserver -w || true
}

start_display() {
    start_xvfb "$work"
    # A window manager answers Wine's requests that would otherwise wait for a time-out.
    DISPLAY="$display" openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    sleep 1
    require_display
}

# One at a time: windows of two programs on one display take the focus from each other.
run_on_windows_platform() {
    require_display
    DISPLAY="$display" hold_wine_desktop "$build"
    DISPLAY="$display" VORL_WINE_PLATFORM=windows \
        ctest --test-dir "$build" --output-on-failure -j 1 "${retry[@]}" -R '^(editor|picker)\.qt\.'
    release_wine_desktop
    require_display
}

timed "prepare (mingw, Wine, Qt and GoogleTest for mingw)" "$here/tools/windows/prepare.sh"
"$here/tools/install_packages.sh" "${packages[@]}"
source "$here/tools/windows/cache.sh"
source "$here/tools/windows/desktop_holder.sh"
timed "Wine" start_wine
timed "build for Windows" configure_and_build
timed "whole suite under Wine, offscreen" run_offscreen
timed "display" start_display
timed "editor window and picker suites on the windows platform" run_on_windows_platform

echo "60-windows: times"
printf '  %s\n' "${timings[@]}"
echo "60-windows: passed"
