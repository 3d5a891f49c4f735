#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine: CMake's cross-compiling emulator for the
# build's own tools and for CTest. Usage: wine_run.sh CACHE_FOLDER WINE_PREFIX PROGRAM [ARG...]
# The DLLs are found through WINEPATH (Qt's and the mingw runtime's folders), Qt's plugins
# beside Qt6Core.dll. Wine passes no variable whose name starts with QT_, but strips WINE from
# the front of any, so each QT_ variable travels as WINEQT_.
set -euo pipefail

cache=$1 prefix=$2
shift 2

runtime_folder() {
    dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"
}

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No offer to install Wine's .NET and HTML stand-ins, which nothing here uses.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEPATH="$cache/qt6-base/bin;$(runtime_folder libstdc++-6.dll);$(runtime_folder libwinpthread-1.dll)"
# Without a console Qt logs to the debugger channel, which nobody reads here.
export WINEQT_FORCE_STDERR_LOGGING=1
for name in $(compgen -e); do
    case "$name" in
        QT_*) export "WINE$name=${!name}" ;;
    esac
done

# One server stays up while programs come and go (a start without one costs seconds); it
# ends by itself a minute after the last program. A running server makes this a no-op.
mkdir -p "$prefix"
wineserver -p60 2>/dev/null || true
if [ ! -f "$prefix/system.reg" ]; then
    flock "$prefix.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] || wineboot -i </dev/null >/dev/null 2>&1'
fi
exec wine "$@"
