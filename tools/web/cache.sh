# shellcheck shell=bash
# Sourced by the web scripts: sets VORL_WEB_CACHE, the folder outside the project that holds
# the libraries built for WebAssembly, to its default where the environment names none, and
# lets Debian's emscripten find the acorn module its optimiser runs on Node with: Debian's
# node-acorn lies in /usr/share/nodejs, where a Node.js not Debian's own does not look.
if [ -z "${VORL_WEB_CACHE:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        VORL_WEB_CACHE=/var/cache/vorl-web
    else
        VORL_WEB_CACHE="$HOME/.cache/vorl-web"
    fi
fi
export VORL_WEB_CACHE
if command -v node >/dev/null && ! node -e 'require.resolve("acorn", {paths: ["/usr/share/emscripten/tools"]})' >/dev/null 2>&1; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
