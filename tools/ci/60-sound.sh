#!/usr/bin/env bash
# The alert through the desktop's sound theme, heard for real: a PulseAudio daemon of its
# own with a null sink, the editor under Xvfb on the sample image, odds out of range typed
# and Save clicked, so the save fails. The check passes when the sink's monitor recorded
# sound after the click and nothing before it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
here=$PWD
source "$here/tools/lib.sh"

packages=(pulseaudio pulseaudio-utils sound-theme-freedesktop libcanberra0 libcanberra-pulse xvfb xauth xdotool)
install_packages "${packages[@]}"
build_native build vorl vorl_make_sample >/dev/null

make_work_folder
show_on_failure "$work/pulse.log" "$work/events"

# Everything the sound server and the editor keep goes into the work folder.
mkdir -p "$work/home" "$work/runtime" "$work/config" "$work/run"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export PULSE_RUNTIME_PATH="$work/runtime/pulse" PULSE_SERVER="unix:$work/runtime/pulse.socket"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target="file:$work/pulse.log" \
    -L "module-native-protocol-unix socket=$work/runtime/pulse.socket auth-anonymous=1" \
    -L "module-null-sink sink_name=vorl_null" 2>/dev/null &
track_pid $!
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "the sound server did not start"
pactl set-default-sink vorl_null
# The server's events: each sound played from its cache is a new sink input.
pactl subscribe >"$work/events" 2>/dev/null &
track_pid $!

start_xvfb "$work" 640x480x24
export DISPLAY="$display"

build/tools/sample_rom/vorl_make_sample "$work/run/DW4Hack.nes" >/dev/null
(cd "$work/run" && QT_QPA_PLATFORM=xcb exec "$here/build/src/app/qt/vorl") >"$work/editor.log" 2>&1 &
track_pid $!
editor=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorl: Dragon Warrior 4 Casino Editor 2\.0$' | head -1)
[ -n "$editor" ] || fail "the editor window did not appear"

# The sink's monitor, in small fragments so that a short recording holds what was played.
monitor=(parec -d vorl_null.monitor --latency-msec=50 --raw --format=s16le --rate=44100 --channels=2)
# How many bytes of a recording are not silent.
loud_bytes() { tr -d '\000' <"$1" | wc -c; }

xdotool mousemove --window "$editor" 232 43 click 1
xdotool key ctrl+a
xdotool type --delay 20 "999"
sleep 0.5
timeout 1 "${monitor[@]}" >"$work/before.raw" || true
before=$(loud_bytes "$work/before.raw")
[ "$before" -eq 0 ] || fail "the sink played $before bytes of sound before the failing save"
timeout 5 "${monitor[@]}" >"$work/after.raw" &
recorder=$!
sleep 0.5
xdotool mousemove --window "$editor" 110 161 click 1
wait "$recorder" || true
after=$(loud_bytes "$work/after.raw")
[ "$after" -gt 0 ] || fail "the failing save played no sound on the sink"
streams=$(grep -c "Event 'new' on sink-input" "$work/events" || true)
[ "$streams" -eq 1 ] || fail "the failing save played $streams sounds, not one"
echo "60-sound: the failing save played one alert from the sound theme ($after bytes of sound on the null sink)"
