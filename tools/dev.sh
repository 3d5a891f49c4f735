#!/usr/bin/env bash
# Sets up a Debian 12 machine for this project, builds it, and then runs the tests
# ("test") or starts the editor on the sample image ("run"); "windows" cross-builds the
# editor for Windows and runs its tests under Wine; "package" makes the Debian package;
# "web" builds the web page into build-web/ and serves it on http://127.0.0.1:8080/,
# "web-build" only builds it; "packages" only installs the Debian packages the build needs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/lib.sh"
# The "default" preset of CMakePresets.json builds here.
build="$here/build"
# cmake --build and ctest, also within a workflow preset, use every core.
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

packages=(
    build-essential cmake pkg-config
    qt6-base-dev libgl-dev
    # The alert sound: libcanberra's header to build, its PulseAudio driver and the sound
    # theme for "dev.sh run" to be heard.
    libcanberra-dev libcanberra-pulse sound-theme-freedesktop
    # The desktop's sound settings, whose schema the sound's test reads them by.
    gsettings-desktop-schemas
    libgtest-dev libgmock-dev
    # The benchmarks, which the default preset builds too.
    libbenchmark-dev libxcb-damage0-dev
    # vorl-tables: its command line, JSON and CSV, its manual page, and zlib's CRC32 for
    # BPS patches.
    libcli11-dev nlohmann-json3-dev help2man zlib1g-dev
    # The number reader of the core.
    libfast-float-dev
    fonts-liberation fonts-dejavu-core
    xvfb xauth
    # The test that sees from outside which file the real editor opens.
    inotify-tools
    # The README's install steps: the Debian package's build, and man to read both pages.
    debhelper dpkg-dev file man-db
)

install_missing_packages() {
    install_packages "${packages[@]}"
}

case "${1:-}" in
    windows)
        # Both programs cross-built for 64-bit Windows by the "windows" presets, in
        # build-windows/, and the tests run under Wine (see tools/windows/prepare.sh for what
        # that installs and builds once).
        "$here/tools/windows/prepare.sh"
        source "$here/tools/windows/cache.sh"
        cd "$here"
        cmake --preset windows
        cmake --build --preset windows
        source "$here/tools/windows/desktop_holder.sh"
        hold_wine_desktop "$here/build-windows"
        on_exit release_wine_desktop
        ctest --preset windows
        ;;
    web | web-build)
        # The page: the core and its bindings built for the web with Debian's emscripten by
        # the "web" presets (in build-web-cmake/; see tools/web/prepare.sh for what that
        # installs and builds once) into build-web/, static files alone; "web" then serves
        # it on this machine.
        "$here/tools/web/prepare.sh"
        source "$here/tools/web/cache.sh"
        cd "$here"
        rm -rf "$here/build-web"
        cmake --preset web
        cmake --build --preset web --target vorl_web vorl_web_page
        if [ "$1" = web-build ]; then
            ls "$here/build-web"
            exit 0
        fi
        exec python3 "$here/tools/web/serve.py" "$here/build-web" 8080
        ;;
    test)
        install_missing_packages
        cd "$here"
        cmake --workflow --preset default
        ;;
    packages)
        # What a check that builds installs first, so that it runs alone on a fresh machine.
        install_missing_packages
        ;;
    package)
        # The Debian package, made by debhelper (debian/) from a copy of the project's files in
        # a folder of its own, into build/package/ or the folder given. Its dates come from the
        # last commit, so two builds of one commit give the same bytes.
        install_missing_packages
        output="${2:-$build/package}"
        mkdir -p "$output"
        output=$(cd "$output" && pwd)
        make_work_folder
        copy="$work/vorl-$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)"
        mkdir -p "$copy"
        if git -C "$here" rev-parse --git-dir >/dev/null 2>&1; then
            (cd "$here" && git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -) |
                tar -C "$copy" -xf -
            SOURCE_DATE_EPOCH=$(git -C "$here" log -1 --format=%ct)
            export SOURCE_DATE_EPOCH
        else
            tar -C "$here" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
        fi
        log="$output/build.log"
        echo "Building the Debian package in $copy (log: $log)"
        (cd "$copy" && dpkg-buildpackage -b -us -uc -j"$CMAKE_BUILD_PARALLEL_LEVEL") >"$log" 2>&1 ||
            { tail -n 40 "$log" >&2; fail "dpkg-buildpackage failed (log: $log)"; }
        rm -f "$output"/*.deb "$output"/*.buildinfo
        cp "$work"/*.deb "$work"/*.buildinfo "$output/"
        ls "$output"/*.deb
        ;;
    run)
        install_missing_packages
        cd "$here"
        cmake --preset default
        cmake --build --preset default
        # A working folder of its own, so that the editor's default path "DW4Hack.nes"
        # names the sample image there; a file already in place is kept as it is.
        sample="$build/sample"
        mkdir -p "$sample"
        "$build/tools/sample_rom/vorl_make_sample" "$sample/DW4Hack.nes"
        cd "$sample"
        exec "$build/src/app/qt/vorl"
        ;;
    *)
        echo "usage: $0 test|run|windows|package [FOLDER]|packages|web|web-build" >&2
        exit 2
        ;;
esac
