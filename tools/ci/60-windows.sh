#!/usr/bin/env bash
# Windows check: cross-builds both programs for 64-bit Windows by the "windows" presets (in
# build-windows/; the libraries for mingw come from tools/windows/prepare.sh, built once
# into their cache), runs the whole test suite under Wine on Qt's offscreen platform, then the
# suites of the editor window and the picker once more on Qt's real windows platform, on an
# Xvfb display with a window manager. Ends with the time each step took.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
cd "$here"
build="$here/build-windows"
packages=(xvfb xauth openbox x11-utils)
# The test preset holds the retry and the resource file; ctest's -j is the number of cores,
# of which each Wine program takes two.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

make_work_folder
on_exit 'release_wine_desktop'
on_exit '[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && timeout 30 wineserver -k 2>/dev/null'

configure_and_build() {
    cmake --preset windows >"$work/configure.log" ||
        { cat "$work/configure.log" >&2; fail "configuring the Windows build failed"; }
    cmake --build --preset windows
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
    ctest --preset windows
    release_wine_desktop
    timeout 60 wineserver -k || true
    timeout 60 wineserver -w || true
}

start_display() {
    start_xvfb "$work"
    # A window manager answers Wine's requests that would otherwise wait for a time-out.
    start_window_manager "$work/openbox.log"
    require_display
}

# One at a time: windows of two programs on one display take the focus from each other.
run_on_windows_platform() {
    require_display
    DISPLAY="$display" hold_wine_desktop "$build"
    DISPLAY="$display" VORL_WINE_PLATFORM=windows \
        ctest --preset windows -j 1 -R '^(editor|picker)\.qt\.'
    release_wine_desktop
    require_display
}

timed "prepare (mingw, Wine and the cross-built libraries)" "$here/tools/windows/prepare.sh"
install_packages "${packages[@]}"
source "$here/tools/windows/cache.sh"
source "$here/tools/windows/desktop_holder.sh"
timed "Wine" start_wine
timed "build for Windows" configure_and_build
timed "whole suite under Wine, offscreen" run_offscreen
timed "display" start_display
timed "editor window and picker suites on the windows platform" run_on_windows_platform

echo "60-windows: times"
print_timings
echo "60-windows: passed"
