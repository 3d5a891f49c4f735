# Sourced by the Windows scripts. Wine ends its desktop process a little after the last
# program with a window (a Qt program's hidden one counts) has gone, and a program started
# meanwhile waits for that and for a new desktop, some 20 s on two cores: one that keeps
# running holds the desktop for a whole test run. The holder is the editor itself on the
# offscreen platform, in an empty folder, ended without closing, so it saves nothing.
# Usage: hold_wine_desktop BUILD_FOLDER, later release_wine_desktop; needs VORL_MINGW_CACHE.

hold_wine_desktop() {
    local build=$1 runner
    runner="$(dirname "${BASH_SOURCE[0]}")/wine_run.sh"
    desktop_holder_folder=$(mktemp -d)
    (cd "$desktop_holder_folder" &&
        QT_QPA_PLATFORM=offscreen exec "$runner" "$VORL_MINGW_CACHE" "$build/wine-prefix" "$build/src/app/qt/vorl.exe") \
        </dev/null >/dev/null 2>&1 &
    desktop_holder_pid=$!
}

release_wine_desktop() {
    [ -n "${desktop_holder_pid:-}" ] || return 0
    kill "$desktop_holder_pid" 2>/dev/null || true
    wait "$desktop_holder_pid" 2>/dev/null || true
    rm -rf "$desktop_holder_folder"
    desktop_holder_pid=""
}
