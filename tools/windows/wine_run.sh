#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: CMake's cross-compiling emulator for the
# build's own tools and for CTest. Usage: wine_run.sh CACHE_FOLDER WINE_PREFIX PROGRAM [ARG...]
# The DLLs are found through WINEPATH (Qt's and the mingw runtime's folders), Qt's plugins beside
# Qt6Core.dll. Wine passes no variable whose name starts with QT_, but strips WINE from
# the front of any, so each QT_ variable travels as WINEQT_.
set -euo pipefail

cache=$1 prefix=$2
shift 2

runtime_folder() {
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"
}

export WINEPREFIX="$prefix"
# Wine turns file names into the host's through the locale's character set: without a UTF-8
# locale (a bare environment has none) a name outside ASCII cannot be made at all.
export LC_ALL=C.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to install Wine's .NET and HTML stand-ins, which nothing here uses.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="$cache/qt6-base/bin;$(runtime_folder libstdc++-6.dll);$(runtime_folder libwinpthread-1.dll)"
# Without a console Qt logs to the debugger channel, which nobody reads here.
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform reads font files from one folder rather than asking the system: it
# gets the host's (the windows platform sees them through Wine).
export QT_QPA_FONTDIR="${QT_QPA_FONTDIR:-$prefix/offscreen-fonts}"
# VORL_WINE_PLATFORM replaces the platform a test asks for: CI runs the window tests once on
# the real windows platform, on an X display, as well as offscreen.
if [ -n "${VORL_WINE_PLATFORM:-}" ]; then
    export QT_QPA_PLATFORM="$VORL_WINE_PLATFORM"
fi
for name in $(compgen -e); do
    case "$name" in
        QT_*) export "WINE$name=${!name}" ;;
    esac
done

# One server stays up while programs come and go (a start without one costs seconds) and
# ends by itself two minutes after the last. It and Wine's background services outlive the
# program, so none of them may hold on to its output, or a caller reading that to its end
# (CTest, test discovery) would wait for them: they start here, with their output elsewhere.
# The prefix is set up once; programs started meanwhile wait for that to finish.
mkdir -p "$prefix"
# -o: the server must not inherit the lock, or it would hold it for as long as it runs.
flock -o "$prefix/.lock" sh -c '
    started=0
    wineserver -p120 </dev/null >/dev/null 2>&1 && started=1
    if [ ! -f "$WINEPREFIX/.set-up" ]; then
        wineboot -i </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.set-up"
    elif [ "$started" = 1 ]; then
        wineboot </dev/null >/dev/null 2>&1
    fi
    if [ ! -d "$WINEPREFIX/offscreen-fonts" ]; then
        mkdir -p "$WINEPREFIX/offscreen-fonts.new"
        find /usr/share/fonts -type f \( -name "*.ttf" -o -name "*.otf" \) \
            -exec ln -sf {} "$WINEPREFIX/offscreen-fonts.new/" \;
        mv "$WINEPREFIX/offscreen-fonts.new" "$WINEPREFIX/offscreen-fonts"
    fi
'
exec wine "$@"
