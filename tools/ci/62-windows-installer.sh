#!/usr/bin/env bash
# Windows installer check: makes vorl-2.0-win64-setup.exe from the "windows" presets' build
# (configured here if tools/ci/60-windows.sh has not) and checks it under Wine in a fresh
# prefix, on an Xvfb display: /S installs for the current user; the files, the Start menu
# shortcut, the entry among the installed programs and the "Open with" registration are there,
# and the .nes default that another program owns is kept; the registered open command starts
# vorl.exe on a synthetic ROM, whose window opens it; /S uninstalls every file, the shortcut
# and every registry entry the installer made, and keeps the user's settings and the other
# program's default; the same again for all users (/AllUsers). The installer is made twice
# and must be the same bytes.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
cd "$here"
build="$here/build-windows"
caption="Vorl: Dragon Warrior 4 Casino Editor 2.0"
packages=(xvfb xauth openbox x11-utils xdotool nsis)
started=$SECONDS

install_packages "${packages[@]}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    "$here/tools/windows/prepare.sh"
    source "$here/tools/windows/cache.sh"
    cmake --preset windows >/dev/null
fi
cmake --build --preset windows

make_work_folder
show_on_failure "$work/vorl.log" "$work/cpack.log"
vorl_pid=""
on_exit '[ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" timeout 30 wineserver -k 2>/dev/null'
on_exit 'stop_process "$vorl_pid"'

echo "-- cpack, twice"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
export SOURCE_DATE_EPOCH
for round in first second; do
    cpack --preset windows -G NSIS -B "$work/$round" >"$work/cpack.log" || fail "cpack -G NSIS failed"
done
setup="$work/first/vorl-2.0-win64-setup.exe"
[ -f "$setup" ] || fail "cpack made no vorl-2.0-win64-setup.exe"
cmp -s "$setup" "$work/second/vorl-2.0-win64-setup.exe" || fail "two installers of one build differ"
x86_64-w64-mingw32-objdump -f "$setup" | grep -q "file format pei-x86-64" || fail "the installer is not a 64-bit program"
# What the installer must put into the program's folder: the staged install tree.
staged=$(cd "$work/first/_CPack_Packages/win64/NSIS/vorl-2.0-win64-setup" && find . -type f | sort)

echo "-- a fresh Wine prefix"
start_xvfb "$work"
start_window_manager "$work/openbox.log"
require_display
export DISPLAY="$display" WINEPREFIX="$work/prefix" WINEDEBUG=-all LC_ALL=C.UTF-8
# No .NET or HTML stand-ins, and no menu entries on the host for the shortcuts Wine sees made.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEPATH
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
timeout 120 wineboot -i </dev/null >/dev/null 2>&1 || fail "the Wine prefix could not be set up"

reg_value() {  # KEY NAME ("" for the default value): the data, or nothing
    local name=(/v "$2")
    [ -z "$2" ] && name=(/ve)
    { timeout 30 wine reg query "$1" "${name[@]}" 2>/dev/null || true; } | tr -d '\r' |
        sed -n 's/^[[:space:]]*\([^[:space:]].*\)\?[[:space:]]\+REG_[A-Z_]\+[[:space:]]*\(.*\)$/\2/p' | head -n1
}
key_exists() {
    timeout 30 wine reg query "$1" >/dev/null 2>&1
}
windows_folder() {  # the Unix path of a folder of the Windows environment (%NAME%)
    timeout 30 winepath -u "$(timeout 30 wine cmd /c echo "%$1%" | tr -d '\r')"
}

# check_installation MODE: one install, open and uninstall for the current user ("user",
# the default) or for all users ("all", /AllUsers; Wine's user is an administrator).
check_installation() {
    local mode=$1 root=HKCU setup_options=(/S)
    programs=$(windows_folder LOCALAPPDATA)/Programs/Vorl
    shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Vorl.lnk"
    if [ "$mode" = all ]; then
        root=HKLM setup_options=(/S /AllUsers)
        programs=$(windows_folder ProgramFiles)/Vorl
        shortcut="$(windows_folder ProgramData)/Microsoft/Windows/Start Menu/Programs/Vorl.lnk"
    fi
    classes="$root\\Software\\Classes"
    uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vorl"
    # An emulator owns .nes already; the installer must leave it the default.
    timeout 30 wine reg add "$classes\\.nes" /ve /d "Emulator.nes" /f >/dev/null

    echo "-- setup ${setup_options[*]}"
    timeout 120 wine "$setup" "${setup_options[@]}" </dev/null >/dev/null 2>&1 || fail "the silent install failed"
    [ -d "$programs" ] || fail "nothing was installed into $programs"
    installed=$(cd "$programs" && find . -type f | sort)
    expected=$(printf '%s\n./uninstall.exe\n' "$staged" | sort)
    [ "$installed" = "$expected" ] ||
        fail "the installed files are not the package's and the uninstaller: $(diff <(echo "$expected") <(echo "$installed") | tail -n +2)"
    [ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"

    for entry in "DisplayName=Vorl" "DisplayVersion=2.0" "Publisher=Vorl maintainers" \
        "UninstallString=\"$(timeout 30 winepath -w "$programs")\\uninstall.exe\"" \
        "DisplayIcon=$(timeout 30 winepath -w "$programs")\\vorl.exe,0"; do
        name=${entry%%=*}
        [ "$(reg_value "$uninstall_key" "$name")" = "${entry#*=}" ] ||
            fail "the installed programs' entry has $name \"$(reg_value "$uninstall_key" "$name")\", not \"${entry#*=}\""
    done
    size=$(reg_value "$uninstall_key" EstimatedSize)
    [ $((size)) -gt 1000 ] || fail "the installed programs' entry gives the size $size KB"
    key_exists "$classes\\Applications\\vorl.exe\\SupportedTypes" &&
        [ -n "$(timeout 30 wine reg query "$classes\\Applications\\vorl.exe\\SupportedTypes" /v .nes 2>/dev/null)" ] ||
        fail "vorl.exe does not list .nes among its supported types"
    [ -n "$(timeout 30 wine reg query "$classes\\.nes\\OpenWithProgids" /v Vorl.nes 2>/dev/null)" ] ||
        fail ".nes does not offer Vorl.nes under OpenWithProgids"
    [ "$(reg_value "$classes\\.nes" "")" = "Emulator.nes" ] || fail "the install took the default of .nes away"
    echo "installed into $programs, with the shortcut, the programs' entry and \"Open with\" for .nes"

    echo "-- the registered open command on a synthetic ROM"
    rom="$work/roms/Match Tables $mode.nes"
    mkdir -p "$work/roms"
    windows_rom=$(timeout 30 winepath -w "$rom")
    # The sample writer of the Windows build, with the runtime the installation brings.
    WINEPATH=$(timeout 30 winepath -w "$programs") timeout 60 wine "$build/tools/sample_rom/vorl_make_sample.exe" \
        "$windows_rom" </dev/null >/dev/null 2>&1 || fail "the sample writer could not write $windows_rom"
    command=$(reg_value "$classes\\Vorl.nes\\shell\\open\\command" "")
    [[ "$command" =~ ^\"([^\"]+)\"\ \"%1\"$ ]] || fail "the open command \"$command\" is not \"PROGRAM\" \"%1\""
    program=$(timeout 30 winepath -u "${BASH_REMATCH[1]}")
    [ "$program" -ef "$programs/vorl.exe" ] || fail "the open command starts $program, not the installed vorl.exe"
    (cd "$work/roms" && exec timeout 300 wine "${BASH_REMATCH[1]}" "$windows_rom") </dev/null >"$work/vorl.log" 2>&1 &
    vorl_pid=$!
    wait_for_window "$caption" 60 "$vorl_pid"
    sleep 1
    # Under load the window may not take the first activation or key: ask again, up to three
    # times, before calling it a fault.
    for _ in 1 2 3; do
        require_display
        DISPLAY="$display" timeout 10 xdotool windowactivate --sync "$window" key --window "$window" alt+F4 \
            2>/dev/null || true
        for _ in $(seq 20); do
            kill -0 "$vorl_pid" 2>/dev/null || break 2
            sleep 0.5
        done
    done
    kill -0 "$vorl_pid" 2>/dev/null && fail "vorl.exe did not end when its window was closed"
    vorl_pid=""
    # The editor remembers the path it showed and accepted, in the user's settings.
    settings='HKCU\Software\VorlDW4\VorlDW4\Files'
    [ "$(reg_value "$settings" Filename)" = "$windows_rom" ] ||
        fail "the editor remembers \"$(reg_value "$settings" Filename)\", not the ROM it was opened on"
    echo "the open command opened $windows_rom"

    echo "-- uninstall.exe /S"
    # The uninstaller copies itself away and returns at once; its copy removes the folder.
    timeout 60 wine "$programs/uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the silent uninstall failed"
    for _ in $(seq 120); do
        [ -e "$programs" ] || break
        sleep 0.5
    done
    [ ! -e "$programs" ] || fail "the uninstall left $(cd "$programs" && find . | tr '\n' ' ')"
    [ ! -e "$shortcut" ] || fail "the uninstall left the Start menu shortcut"
    for key in "$uninstall_key" "$classes\\Applications\\vorl.exe" "$classes\\Vorl.nes" "$classes\\.nes\\OpenWithProgids"; do
        key_exists "$key" && fail "the uninstall left $key"
    done
    [ "$(reg_value "$classes\\.nes" "")" = "Emulator.nes" ] || fail "the uninstall took the other program's default of .nes"
    [ "$(reg_value "$settings" Filename)" = "$windows_rom" ] || fail "the uninstall removed the user's settings"
    echo "the uninstall removed every file, the shortcut and the registry entries, and kept the settings"
}

check_installation user
check_installation all

echo "62-windows-installer: $(basename "$setup") of $(stat -c %s "$setup") bytes; check took $((SECONDS - started)) s"
echo "62-windows-installer: passed"
