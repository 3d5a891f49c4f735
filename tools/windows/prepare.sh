#!/usr/bin/env bash
# Prepares this Debian 12 machine to cross-build the editor for 64-bit Windows and to run it under
# Wine: installs mingw-w64 and Wine, then builds the libraries both programs and their tests link
# for mingw from Debian's own source packages into a cache folder outside the project, each only
# when it is not there yet. The cache is $VORL_MINGW_CACHE, else /var/cache/vorl-mingw as root,
# else ~/.cache/vorl-mingw.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/windows/cache.sh"
toolchain="$here/tools/windows/toolchain.cmake"

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    # zlib for mingw, whose CRC32 vorl-tables' BPS patches carry.
    libz-mingw-w64-dev
    wine wine64 cmake ninja-build dpkg-dev xz-utils
    # The host's Qt tools (moc, rcc, uic) and their CMake packages serve the cross build.
    qt6-base-dev qt6-base-dev-tools
    # The faces the window asks for, which Wine takes from the host.
    fonts-liberation fonts-dejavu-core
)

source "$here/tools/lib.sh"

# apt-get source needs a deb-src entry. It copies the machine's own binary entries (archive,
# suites, components and key), since apt refuses a second entry with another Signed-By.
add_source_entry() {
    local entry=/etc/apt/sources.list.d/vorl-deb-src.sources
    if apt-get source --print-uris -q qt6-base >/dev/null 2>&1; then
        return
    fi
    awk '
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { if (stanza != "" && is_deb) print stanza; stanza = ""; is_deb = 0; next }
        /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) is_deb = 1; stanza = stanza "Types: deb-src\n"; next }
        { stanza = stanza $0 "\n" }
        END { if (stanza != "" && is_deb) print stanza }
    ' /etc/apt/sources.list.d/debian.sources | as_root tee "$entry" >/dev/null
    as_root apt-get -o DPkg::Lock::Timeout=600 update -q
}

# Unpacks Debian's source package $1 (with Debian's patches) into a fresh folder and prints the
# folder. The version goes into the stamp, so a newer source package rebuilds the cache.
unpack_source() {
    local package=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get source -q "$package" >"$work/apt-source.log" 2>&1) || {
        cat "$work/apt-source.log" >&2
        fail "apt-get source $package failed"
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n1
}

source_version() {
    apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    # What the editor does not use.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
    # Its pictures are painted in code and saved as PNG, which Qt's GUI library reads and writes
    # itself: no image-format plugin, and with JPEG off no bundled libjpeg either.
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_jpeg=OFF
    # The direct2d platform plugin compiles the windows plugin's sources a second time. (Direct2D
    # itself stays: Qt's DirectWrite font engine, which the windows plugin uses, depends on it.)
    -DFEATURE_direct2d1_1=OFF
    # OpenGL, and so the OpenGL modules, stay: Qt 6.4.2's windows platform plugin does not
    # compile without it (its OpenGL tester is built unconditionally).
    # Debian's source tarball lacks the wintab headers this needs.
    -DFEATURE_tabletevent=OFF
)

# True when the stamp file $1 names what is wanted, $2.
is_built() {
    [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]
}

# Runs one step of a build in a subshell, its output into $work/$1.log; when it fails, shows
# the errors (or the end of the log) and stops. $package and $work are the caller's.
step() {
    local name=$1
    shift
    ("$@") >"$work/$name.log" 2>&1 && return
    grep -m10 -e "error:" -e "FAILED:" "$work/$name.log" >&2 || tail -n 60 "$work/$name.log" >&2
    fail "$name of $package failed (log: $work/$name.log)"
}

# Builds source package $1 with CMake into $VORL_MINGW_CACHE/$2 with the further options given,
# unless the stamp there names the same source version and options.
build_into_cache() {
    local package=$1 name=$2
    shift 2
    local prefix="$VORL_MINGW_CACHE/$name" stamp="$VORL_MINGW_CACHE/$name/.vorl-stamp"
    local wanted
    wanted="$package $(source_version "$package") $*"
    if is_built "$stamp" "$wanted"; then
        return
    fi
    echo "prepare: building $package for mingw into $prefix"
    local work="$VORL_MINGW_CACHE/work-$name"
    local source
    source=$(unpack_source "$package" "$work")
    rm -rf "$prefix"
    step configure cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    step build cmake --build "$work/build" -j "$(nproc)"
    step install cmake --install "$work/build"
    echo "$wanted" >"$stamp"
    rm -rf "$work"
}

install_packages "${packages[@]}"
add_source_entry
as_root mkdir -p "$VORL_MINGW_CACHE"
[ -w "$VORL_MINGW_CACHE" ] || as_root chown "$(id -u):$(id -g)" "$VORL_MINGW_CACHE"
build_into_cache qt6-base qt6-base "${qt_options[@]}"
build_into_cache googletest googletest -DCMAKE_BUILD_TYPE=Release
# vorl-tables: two header-only libraries, installed with their CMake packages.
build_into_cache cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
build_into_cache nlohmann-json3 nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_MultipleHeaders=ON
