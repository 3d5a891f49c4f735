#!/usr/bin/env bash
# Prepares this Debian 12 machine to build the core for the web: installs Debian's emscripten
# (no SDK installer, whose servers these machines cannot reach) and what it needs, then builds
# the libraries the core, vorl-tables' logic and their tests link for WebAssembly into a cache
# folder outside the project, each only when it is not there yet: GoogleTest from Debian's
# /usr/src/googletest, the others from Debian's source packages. zlib too, whose CRC32 BPS
# patches carry: emscripten's own zlib would be downloaded at build time. The cache is
# $VORL_WEB_CACHE, else /var/cache/vorl-web as root, else ~/.cache/vorl-web.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/web/cache.sh"
source "$here/tools/lib.sh"
source "$here/tools/source_builds.sh"
source_cache=$VORL_WEB_CACHE
source_toolchain="$here/tools/web/toolchain.cmake"

packages=(
    # Its optimiser runs on Node with the acorn parser.
    emscripten node-acorn
    cmake ninja-build dpkg-dev
    googletest
    # The number reader's library, header-only.
    libfast-float-dev
)

# zlib's own configure script, as emscripten's documentation builds it: its CMake project
# makes a shared library too, which WebAssembly has not.
build_zlib() {
    local package=zlib version prefix="$source_cache/zlib"
    version=$(source_version zlib)
    local wanted="zlib $version --static"
    is_built "$prefix/.vorl-stamp" "$wanted" && return
    echo "$vorl_script: building zlib into $prefix"
    local work="$source_cache/source-zlib" source
    source=$(unpack_source zlib "$work")
    rm -rf "$prefix"
    step configure sh -c 'cd "$1" && emconfigure ./configure --static --prefix="$2"' - "$source" "$prefix"
    step build emmake make -C "$source" -j "$(nproc)" libz.a
    step install emmake make -C "$source" install
    echo "$wanted" >"$prefix/.vorl-stamp"
    rm -rf "$work"
}

install_packages "${packages[@]}"
add_source_entry
open_cache
build_folder_into_cache googletest "$(dpkg-query -W -f='${Version}' googletest)" /usr/src/googletest googletest \
    -DCMAKE_BUILD_TYPE=Release -Dgtest_disable_pthreads=ON
build_zlib
# vorl-tables' and the core's header-only libraries, installed with their CMake packages.
build_into_cache cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
build_into_cache nlohmann-json3 nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_MultipleHeaders=ON
copy_headers_into_cache libfast-float-dev fast-float
