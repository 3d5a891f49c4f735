#!/usr/bin/env bash
# Sets up a Debian 12 machine for this project, builds it, and then runs the tests
# ("test") or starts the editor on the sample image ("run").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VORL_BUILD_DIR:-$here/build}"

packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth
)

install_missing_packages() {
    "$here/tools/install_packages.sh" "${packages[@]}"
}

build_all() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$(nproc)"
}

case "${1:-}" in
    test)
        install_missing_packages
        build_all
        QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
        ;;
    run)
        install_missing_packages
        build_all
        # A working folder of its own, so that the editor's default path "DW4Hack.nes"
        # names the sample image there; a file already in place is kept as it is.
        sample="$build/sample"
        mkdir -p "$sample"
        "$build/tools/sample_rom/vorl_make_sample" "$sample/DW4Hack.nes"
        cd "$sample"
        exec "$build/src/app/qt/vorl"
        ;;
    *)
        echo "usage: $0 test|run" >&2
        exit 2
        ;;
esac
