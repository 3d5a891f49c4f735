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
    # The core's number reader, header-only, copied from the host's package.
    libfast-float-dev
    # The host's Qt tools (moc, rcc, uic) and their CMake packages serve the cross build.
    qt6-base-dev qt6-base-dev-tools
    # The faces the window asks for, which Wine takes from the host.
    fonts-liberation fonts-dejavu-core
)

source "$here/tools/lib.sh"
source "$here/tools/source_builds.sh"
source_cache=$VORL_MINGW_CACHE
source_toolchain=$toolchain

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

install_packages "${packages[@]}"
add_source_entry
open_cache
build_into_cache qt6-base qt6-base "${qt_options[@]}"
build_into_cache googletest googletest -DCMAKE_BUILD_TYPE=Release
# vorl-tables: two header-only libraries, installed with their CMake packages.
build_into_cache cli11 cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF
build_into_cache nlohmann-json3 nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_MultipleHeaders=ON
copy_headers_into_cache libfast-float-dev fast-float
