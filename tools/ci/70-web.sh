#!/usr/bin/env bash
# Web check: builds the core and the page for the web with Debian's emscripten by the "web"
# presets (in build-web-cmake/, the page into build-web/; the libraries for WebAssembly come
# from tools/web/prepare.sh, built once into their cache), runs the core's tests compiled to
# WebAssembly under Node, then the page's browser suite in Debian's Chromium. Ends with the
# time each step took.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
cd "$here"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

build() {
    rm -rf "$here/build-web"
    cmake --preset web >/dev/null
    cmake --build --preset web
}

# The native programs the page's downloads are compared with. .ci/run's test command has
# configured build/; run alone on a fresh clone, the README's command does it first.
native="${VORL_BUILD_DIR:-$here/build}"
native_tools() {
    [ -f "$native/CMakeCache.txt" ] || "$here/tools/dev.sh" test
    cmake --build "$native" --target vorl-tables vorl_make_sample
}

# puppeteer-core and axe-core at the versions tests/web's lock file pins; Debian's Chromium.
browser_suite() {
    command -v npm >/dev/null || install_packages npm
    (cd "$here/tests/web" && npm ci)
    rm -rf "$here/build-web-check"
    VORL_BUILD_DIR="$native" VORL_WEB_DIR="$here/build-web" VORL_WEB_CHECK_DIR="$here/build-web-check" \
        timeout 600 node --test --test-concurrency=1 "$here/tests/web/page.test.mjs"
    echo "screenshots: $here/build-web-check/screenshots/"
}

timed "prepare (emscripten and the libraries for WebAssembly)" "$here/tools/web/prepare.sh"
install_packages chromium python3
source "$here/tools/web/cache.sh"
timed "build for the web" build
timed "the core's tests as WebAssembly under Node" ctest --preset web
timed "vorl-tables and the sample image, native" native_tools
timed "the page in Chromium" browser_suite

echo "70-web: times"
print_timings
echo "70-web: passed"
