# shellcheck shell=bash
# Sourced by every script of the project: failing with a message, clean-up at exit, root
# escalation, and a display of one's own with a window manager and a D-Bus session.
# A script sources it once, near its top; the EXIT trap is this file's, so a script registers
# its clean-ups with on_exit instead of setting a trap of its own.

vorl_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
vorl_script=$(basename "$0" .sh)

_vorl_exit_actions=()
_vorl_failure_logs=()

# on_exit COMMAND: runs COMMAND (a string, evaluated then) when the script ends, however it
# ends; the last registered runs first. The script's exit status is kept.
on_exit() {
    _vorl_exit_actions+=("$1")
}

_vorl_run_exit_actions() {
    local status=$? i
    set +e
    for ((i = ${#_vorl_exit_actions[@]} - 1; i >= 0; i--)); do
        eval "${_vorl_exit_actions[i]}"
    done
    exit "$status"
}
trap _vorl_run_exit_actions EXIT

# stop_process PID: ends a process this script started and waits for it; nothing when it has
# ended already.
stop_process() {
    [ -n "${1:-}" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# track_pid PID: stops the process when the script ends.
track_pid() {
    on_exit "stop_process $1"
}

# timed NAME COMMAND...: runs one step of a check under NAME, announced, and notes its wall
# time for print_timings.
_vorl_timings=()
timed() {
    local name=$1 started=$SECONDS
    shift
    echo "-- $name"
    "$@"
    _vorl_timings+=("$name: $((SECONDS - started)) s")
}

# print_timings: the wall time of each step that timed ran, a line each.
print_timings() {
    printf '  %s\n' "${_vorl_timings[@]}"
}

# make_work_folder: sets work to a fresh temporary folder, removed when the script ends.
make_work_folder() {
    work=$(mktemp -d)
    on_exit "rm -rf '$work'"
}

# show_on_failure FILE...: fail prints these files (those not empty) after its message.
show_on_failure() {
    _vorl_failure_logs+=("$@")
}

# fail MESSAGE: prints "script: MESSAGE" and the logs named by show_on_failure, and ends the
# script with status 1.
fail() {
    echo "$vorl_script: $*" >&2
    local log
    for log in "${_vorl_failure_logs[@]}"; do
        [ -s "$log" ] || continue
        echo "== $log" >&2
        tail -n 200 "$log" >&2
    done
    exit 1
}

# as_root COMMAND...: runs the command as root: directly when already root, otherwise through
# sudo, or through su where sudo is not installed (a Debian set up with a root password). sudo
# clears the environment, so a variable travels as an argument of env.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        su root -c "$(printf '%q ' "$@")"
    fi
}

# install_packages PACKAGE...: installs those of the Debian packages that are missing.
install_packages() {
    "$vorl_root/tools/install_packages.sh" "$@"
}

# build_native FOLDER [TARGET...]: builds the targets (all without any) of the native build
# in FOLDER, which tools/dev.sh test makes as build/. A check that needs it runs alone on a
# fresh clone too: the build's Debian packages are installed and a folder without a build
# is configured by the "default" preset first.
build_native() {
    local folder=$1
    shift
    "$vorl_root/tools/dev.sh" packages
    if [ ! -f "$folder/CMakeCache.txt" ]; then
        (cd "$vorl_root" && cmake --preset default -B "$folder" >/dev/null)
    fi
    cmake --build "$folder" -j "$(nproc)" ${1:+--target "$@"}
}

# start_xvfb FOLDER [SCREEN [OPTION...]]: starts a private Xvfb, which picks a free display
# number and reports it, and waits until it does. Sets xvfb_pid and display (":N"); the
# server's log is FOLDER/xvfb.log, and the server stops when the script ends.
start_xvfb() {
    local folder=$1 screen=${2:-1280x1024x24}
    shift $(($# < 2 ? $# : 2))
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    track_pid "$xvfb_pid"
    _vorl_xvfb_log="$folder/xvfb.log"
    local _
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.05
    done
    [ -s "$folder/display" ] || fail "Xvfb did not start: $(cat "$folder/xvfb.log")"
    display=":$(head -n1 "$folder/display")"
}

# require_display: fails unless the Xvfb of start_xvfb still runs and answers. An Xvfb once
# vanished mid-run, after which every window failed to appear.
require_display() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb is gone: $(cat "$_vorl_xvfb_log")"
    timeout 10 xdpyinfo -display "$display" >/dev/null || fail "the display $display does not answer"
}

# start_window_manager LOG: starts openbox on $display and waits until it manages the screen:
# a window mapped before that does not get the focus, and Wine waits for answers that only a
# window manager gives. Stops it when the script ends.
start_window_manager() {
    DISPLAY="$display" openbox >"$1" 2>&1 &
    track_pid $!
    local _
    for _ in $(seq 100); do
        DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    fail "openbox did not take the display $display: $(cat "$1")"
}

# find_window CAPTION: the id of a shown window titled exactly CAPTION on $display, or nothing.
find_window() {
    local pattern
    pattern=$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')
    { DISPLAY="$display" timeout 10 xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null || true; } | head -n1
}

# wait_for_window CAPTION SECONDS [PID]: waits until find_window finds CAPTION and sets window
# to its id; fails after SECONDS, or as soon as process PID has ended.
wait_for_window() {
    local caption=$1 seconds=$2 pid=${3:-} _
    window=""
    for _ in $(seq $((seconds * 2))); do
        window=$(find_window "$caption")
        [ -n "$window" ] && return 0
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
            fail "the program ended before it showed its window \"$caption\""
        fi
        sleep 0.5
    done
    fail "no window titled \"$caption\" was shown within $seconds s"
}

# start_dbus_session FOLDER: starts a private D-Bus session bus and exports its address, so
# that what starts afterwards (the accessibility bus, a screen reader) finds it. Stops it when
# the script ends.
start_dbus_session() {
    local folder=$1
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$folder/dbus-address" \
        >"$folder/dbus.log" 2>&1 &
    track_pid $!
    local _
    for _ in $(seq 100); do
        [ -s "$folder/dbus-address" ] && break
        sleep 0.05
    done
    [ -s "$folder/dbus-address" ] || fail "the D-Bus session bus did not start: $(cat "$folder/dbus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$folder/dbus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_accessibility_session FOLDER: a D-Bus session with the AT-SPI accessibility bus, a
# home of its own in FOLDER, and a private Xvfb managed by openbox (its log FOLDER/openbox.log),
# as a desktop offers them to a screen reader. Exports DISPLAY and the session's variables.
start_accessibility_session() {
    local folder=$1
    start_dbus_session "$folder"
    export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" XDG_RUNTIME_DIR="$folder/home/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    start_xvfb "$folder" 1024x768x24
    export DISPLAY="$display"
    # The window manager gives the focus back to the editor when the picker closes.
    start_window_manager "$folder/openbox.log"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/at-spi.log" 2>&1 &
    track_pid $!
}

# start_orca FOLDER DEBUG_FILE: runs the Orca screen reader headless in the accessibility
# session (start it first with HOME in FOLDER), speaking through speech-dispatcher into a null
# ALSA device, with the braille monitor on, so that Orca builds each braille line and writes it
# into DEBUG_FILE beside its speech. Sets orca_pid; Orca is killed when the script ends.
start_orca() {
    local folder=$1 debug=$2
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
    # Without a sound server speech-dispatcher hangs trying PulseAudio: ALSA into a null device.
    cp /etc/speech-dispatcher/speechd.conf "$XDG_CONFIG_HOME/speech-dispatcher/"
    echo 'AudioOutputMethod "alsa"' >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
    rm -f "$debug"
    # Orca writes its debug file block-buffered, and a SIGKILL would lose the last block: it
    # is run with that file opened line-buffered.
    /usr/bin/python3 -c '
import builtins, runpy, sys
debug = sys.argv[1]
plain_open = builtins.open
def line_buffered(file, mode="r", *args, **kwargs):
    if file == debug and "w" in mode:
        return plain_open(file, mode, buffering=1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = line_buffered
import orca.settings
orca.settings.enableBrailleMonitor = True
sys.argv = ["orca", "--debug-file", debug, "--disable", "braille"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
' "$debug" >"$folder/orca.log" 2>&1 &
    orca_pid=$!
    # Orca ignores SIGTERM while it waits for speech; only SIGKILL ends it for sure.
    on_exit "kill -KILL $orca_pid 2>/dev/null; wait $orca_pid 2>/dev/null"
}
