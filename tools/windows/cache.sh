# Sourced by the Windows scripts: sets VORL_MINGW_CACHE, the folder outside the project that
# holds the cross-built libraries, to its default where the environment names none.
if [ -z "${VORL_MINGW_CACHE:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        VORL_MINGW_CACHE=/var/cache/vorl-mingw
    else
        VORL_MINGW_CACHE="$HOME/.cache/vorl-mingw"
    fi
fi
export VORL_MINGW_CACHE
