# Sourced by the scripts that need a display of their own. start_xvfb FOLDER [SCREEN [OPTION...]]
# starts a private Xvfb, which picks a free display number and reports it, and waits until it
# does. It sets xvfb_pid and display (":N"); the server's log is FOLDER/xvfb.log. Stopping the
# server by xvfb_pid is the caller's.
start_xvfb() {
    local folder=$1 screen=${2:-1280x1024x24}
    shift $(($# < 2 ? $# : 2))
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$folder/display" ]; then
        echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2
        return 1
    fi
    display=":$(head -n1 "$folder/display")"
}
