#!/usr/bin/env bash
# Runs the editor under Xvfb on the sample image and writes PNG screenshots of its main
# states: start, rejected path, offset row revealed, "Chapter 2", a failure notice, the
# picker and the full listing. It takes them once per colour scheme, each into a folder of
# its own: light (Qt's own palette), adwaita-dark (Adwaita-dark through Debian's GTK platform
# theme) and qt6ct-dark (qt6ct's "darker" palette). Then the pictures of the README and the
# AppStream metainfo, into readme/: the light editor in openbox's frame, and vorl-tables show
# in an xterm 80 columns wide. Usage: tools/screenshots.sh [--docs] [OUTPUT_FOLDER] (default
# build/screenshots); --docs also copies readme/ into docs/images/. QT_SCALE_FACTOR=2 in the
# environment takes them at a device pixel ratio of 2. The contrast between the chapter
# buttons is measured in the shots as taken (tools/face_contrast.py) and must reach 3.5:1.
# Configures the build folder first if that has not been done.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"
docs=""
if [ "${1:-}" = --docs ]; then
    docs="$here/docs/images"
    shift
fi
out=$(mkdir -p "${1:-$build/screenshots}" && cd "${1:-$build/screenshots}" && pwd)
scale="${QT_SCALE_FACTOR:-1}"
suffix=""
[ "$scale" != 1 ] && suffix="@${scale}x"

# The faces the window names too: without them the screenshots would show substitutes.
install_packages xdotool xvfb xauth imagemagick fonts-liberation fonts-dejavu-core qt6-gtk-platformtheme qt6ct \
    openbox xterm python3-pil

[ -e "$build/CMakeCache.txt" ] || (cd "$here" && cmake --preset default >/dev/null)
cmake --build "$build" --target vorl vorl-tables vorl_make_sample -j "$(nproc)" >/dev/null

make_work_folder

# A display of its own: Xvfb picks a free number and reports it.
start_xvfb "$work" 1024x768x24 -wr
export DISPLAY="$display"

# Waits for a window by its exact caption; gives up after 30 s.
window_named() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

settle() { sleep 0.6; }
# A click at a point of the window given in device-independent pixels.
click() {
    xdotool mousemove --window "$editor" "$(awk -v p="$1" -v s="$scale" 'BEGIN { printf "%d", p * s }')" \
        "$(awk -v p="$2" -v s="$scale" 'BEGIN { printf "%d", p * s }')" click 1
    settle
}
shot() {
    # The editor's client area, with the picker or notice where it lies over it.
    import -window root -crop "${width}x${height}+${left}+${top}" +repage "$folder/$1$suffix.png"
    echo "$folder/$1$suffix.png"
}
# The chapter in force against the other, as painted in that shot.
measure_chapters() {
    /usr/bin/python3 "$here/tools/face_contrast.py" "$folder/$1$suffix.png" "$scale" ||
        fail "the chapter in force stands out less than 3.5:1 in $folder/$1$suffix.png"
}
type_path() {
    click 100 193
    xdotool key ctrl+a
    xdotool type --delay 20 "$1"
    settle
}

# The editor of the scheme being taken, if one is running when the script ends.
vorl_pid=""
on_exit 'stop_process "$vorl_pid"'

# start_editor [VARIABLE=VALUE...]: the editor started in that environment on a fresh sample
# image in $work/run, with settings that remember nothing yet; sets editor to its window.
start_editor() {
    rm -rf "$work/run" "$work/config"
    mkdir -p "$work/run" "$work/config/qt6ct"
    # Read by qt6ct alone, where it is the platform theme.
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$work/config/qt6ct/qt6ct.conf"
    "$build/tools/sample_rom/vorl_make_sample" "$work/run/DW4Hack.nes" >/dev/null
    (cd "$work/run" && exec env XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$@" "$build/src/app/qt/vorl") &
    vorl_pid=$!
    editor=$(window_named 'Vorl: Dragon Warrior 4 Casino Editor 2\.0')
    [ -n "$editor" ] || fail "the editor window did not appear"
}

# take_shots SCHEME [VARIABLE=VALUE...]: the editor started afresh in that environment.
take_shots() {
    local scheme=$1
    shift
    folder="$out/$scheme"
    mkdir -p "$folder"
    start_editor "$@"
    eval "$(xdotool getwindowgeometry --shell "$editor")"
    left=$X top=$Y width=$WIDTH height=$HEIGHT

    settle
    shot 1-start
    measure_chapters 1-start
    type_path "missing.nes"
    shot 2-rejected
    type_path "DW4Hack.nes"
    click 30 128
    shot 3-offset-revealed
    click 180 124
    shot 4-chapter-2
    measure_chapters 4-chapter-2
    # Odds of 256 cannot be saved: the notice stands beside Save.
    click 232 68
    xdotool key ctrl+a
    xdotool type "256"
    xdotool key ctrl+s
    settle
    shot 5-notice
    xdotool key Escape
    click 100 20
    [ -n "$(window_named 'Select an Enemy\.\.\.')" ] || fail "the picker did not open"
    settle
    shot 6-picker
    xdotool key Escape
    settle
    click 272 192
    [ -n "$(window_named 'Select an Enemy\.\.\.')" ] || fail "the picker did not open"
    settle
    shot 7-full-listing
    xdotool key Escape
    settle
    stop_process "$vorl_pid"
    vorl_pid=""
}

take_shots light
take_shots adwaita-dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
take_shots qt6ct-dark QT_QPA_PLATFORMTHEME=qt6ct

# The README's pictures, under a window manager as a desktop shows them.
folder="$out/readme"
mkdir -p "$folder"
start_window_manager "$work/openbox.log"
start_editor
settle
import -frame -window "$editor" "$folder/editor$suffix.png"
echo "$folder/editor$suffix.png"
stop_process "$vorl_pid"
vorl_pid=""

# A real run of the command, under a prompt line of its own.
tables_command="vorl-tables show DW4Hack.nes --chapter 2 | head -n 15"
xterm -geometry 80x17 -fa 'DejaVu Sans Mono' -fs "$(awk -v s="$scale" 'BEGIN { print 10 * s }')" \
    -bg white -fg black -title vorl-tables -e bash -c \
    "cd '$work/run' && PATH='$build/src/tables':\$PATH && printf '\$ %s\\n' '$tables_command' && $tables_command && exec sleep 600" &
xterm_pid=$!
on_exit 'stop_process "$xterm_pid"'
terminal=$(window_named vorl-tables)
[ -n "$terminal" ] || fail "the terminal did not appear"
settle
import -frame -window "$terminal" "$folder/tables$suffix.png"
echo "$folder/tables$suffix.png"

if [ -n "$docs" ]; then
    mkdir -p "$docs"
    cp "$folder"/*.png "$docs/"
    echo "copied into $docs"
fi
