# shellcheck shell=bash
# Sourced by the web scripts: sets VORL_WEB_CACHE, the folder outside the project that holds
# the libraries built for WebAssembly, to its default where the environment names none, and
# lets Debian's emscripten find Node's acorn module, which a Node.js not Debian's own does not
# look for in Debian's folder.
if [ -z "${VORL_WEB_CACHE:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        VORL_WEB_CACHE=/var/cache/vorl-web
    else
        VORL_WEB_CACHE="$HOME/.cache/vorl-web"
    fi
fi
export VORL_WEB_CACHE
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
