# Sourced by the set-up scripts: as_root COMMAND... runs the command as root: directly when
# already root, otherwise through sudo, or through su where sudo is not installed (a Debian set
# up with a root password). sudo clears the environment, so a variable travels as an argument
# of env.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        su root -c "$(printf '%q ' "$@")"
    fi
}
