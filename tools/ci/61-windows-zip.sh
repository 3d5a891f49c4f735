#!/usr/bin/env bash
# Windows package check: makes the ZIP twice from the "windows" presets' build (configured here
# if tools/ci/60-windows.sh has not) and requires the same bytes,
# checks what it holds (a GUI program with its icon, the console program vorl-tables.exe, the
# Qt libraries and plugins, the mingw runtime, the licences), unpacks it into a fresh Wine
# prefix with nothing else on the DLL path, round-trips a synthetic ROM through
# vorl-tables.exe's export and import, starts vorl.exe on a synthetic ROM on an Xvfb display, changes one odds value by
# clicking and typing, saves with the Save button, compares the file's bytes, closes the window
# and reads the remembered path back from the registry. Ends with the ZIP's size and the time.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
cd "$here"
build="$here/build-windows"
caption="Vorl: Dragon Warrior 4 Casino Editor 2.0"
packages=(xvfb xauth openbox x11-utils xdotool unzip icoutils)
started=$SECONDS

make_work_folder
show_on_failure "$work/vorl.log"
vorl_pid=""
on_exit '[ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" timeout 30 wineserver -k 2>/dev/null'
on_exit 'stop_process "$vorl_pid"'

# Clicks at (x, y) of the window's client area, which is the whole X window Wine made for it.
click_at() {
    DISPLAY="$display" timeout 10 xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.5
}

# The byte at `offset` of the file, in decimal.
byte_at() {
    od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '
}

install_packages "${packages[@]}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    "$here/tools/windows/prepare.sh"
    source "$here/tools/windows/cache.sh"
    cmake --preset windows >/dev/null
fi
cmake --build --preset windows

echo "-- cpack, twice"
# The files' times in the ZIP come from the last commit, so that one build gives one ZIP.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
export SOURCE_DATE_EPOCH
for round in package again; do
    cpack --preset windows -G ZIP -B "$work/$round" >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
done
zips=("$work/package"/vorl-*-win64.zip)
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "cpack made no single vorl-*-win64.zip"
cmp -s "${zips[0]}" "$work/again/$(basename "${zips[0]}")" || fail "two ZIPs of one build differ"
zip_size=$(stat -c %s "${zips[0]}")

echo "-- what the ZIP holds"
unzip -q "${zips[0]}" -d "$work/unpacked"
folder=("$work/unpacked"/vorl-*-win64)
[ -d "${folder[0]}" ] || fail "the ZIP has no vorl-*-win64 folder at its top"
folder=${folder[0]}
for file in vorl.exe vorl-tables.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll LICENSE.txt; do
    [ -f "$folder/$file" ] || fail "the ZIP lacks $file"
done
x86_64-w64-mingw32-objdump -p "$folder/vorl.exe" | grep "Subsystem.*(Windows GUI)" >/dev/null ||
    fail "vorl.exe is not a GUI program: it would open a console window"
x86_64-w64-mingw32-objdump -p "$folder/vorl-tables.exe" | grep "Subsystem.*(Windows CUI)" >/dev/null ||
    fail "vorl-tables.exe is not a console program: its output would go nowhere"
wrestool -l --type=group_icon "$folder/vorl.exe" | grep . >/dev/null || fail "vorl.exe carries no icon"
for file in "$folder"/*.dll "$folder"/*/*.dll "$folder"/*.exe; do
    if x86_64-w64-mingw32-objdump -h "$file" | grep "\.debug_" >/dev/null; then fail "$(basename "$file") is not stripped"; fi
done

echo "-- vorl.exe in a fresh Wine prefix"
# Every Wine program of the prefix sees the display: the desktop process that the first of them
# starts serves the later ones, and one started without a display cannot show their windows.
start_xvfb "$work"
start_window_manager "$work/openbox.log"
require_display
export DISPLAY="$display"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# As in wine_run.sh: Wine needs a UTF-8 locale for file names outside ASCII.
export LC_ALL=C.UTF-8
unset WINEPATH
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1 || true
timeout 120 wineboot -i </dev/null >/dev/null 2>&1 || fail "the Wine prefix could not be set up"

rom="$work/roms/DW4Hack.nes"
mkdir -p "$work/roms"
windows_rom=$(timeout 30 winepath -w "$rom")
# The sample writer of the Windows build, with the runtime the ZIP brings.
WINEPATH=$(timeout 30 winepath -w "$folder") timeout 60 wine "$build/tools/sample_rom/vorl_make_sample.exe" \
    "$windows_rom" </dev/null >/dev/null 2>&1 || fail "the sample writer could not write $windows_rom"
cp "$rom" "$work/original.nes"

# The same CSV as the Linux program's, CRLF line ends and all, and an import of it that
# changes nothing.
echo "-- vorl-tables.exe in the same prefix"
tables_started=$SECONDS
tables=(timeout 60 wine "$folder/vorl-tables.exe")
native_tables="$here/build/src/tables/vorl-tables"
build_native "$here/build" vorl-tables >/dev/null
"${tables[@]}" --help </dev/null >"$work/tables-help.txt" 2>"$work/tables.log" ||
    fail "vorl-tables.exe --help failed: $(cat "$work/tables.log")"
grep "^Usage: vorl-tables" "$work/tables-help.txt" >/dev/null || fail "vorl-tables.exe --help shows no usage"
(cd "$work/roms" && "${tables[@]}" export DW4Hack.nes -o tables.csv </dev/null 2>"$work/tables.log") ||
    fail "vorl-tables.exe export failed: $(cat "$work/tables.log")"
"$native_tables" export "$rom" | cmp - "$work/roms/tables.csv" >/dev/null ||
    fail "vorl-tables.exe exported another CSV than the Linux program"
imported=$(cd "$work/roms" && "${tables[@]}" import DW4Hack.nes tables.csv </dev/null 2>"$work/tables.log") ||
    fail "vorl-tables.exe import failed: $(cat "$work/tables.log")"
[ "$imported" = "0 of 46 matches changed" ] || fail "vorl-tables.exe import of its own export said: $imported"
cmp "$rom" "$work/original.nes" >/dev/null || fail "vorl-tables.exe export and import changed the ROM"
rm "$work/roms/tables.csv"
echo "vorl-tables.exe exports the ROM and imports it back unchanged ($((SECONDS - tables_started)) s)"

require_display
(cd "$work/roms" && exec timeout 300 wine "$folder/vorl.exe" "$windows_rom") \
    </dev/null >"$work/vorl.log" 2>&1 &
vorl_pid=$!
wait_for_window "$caption" 60 "$vorl_pid"
echo "window $window \"$caption\" is shown"
sleep 1
require_display

# Chapter 5's first record lies at 23EA4; its odds follow the four contenders. The box of odds
# 1 (the second) sits at 208,32 and is 49 by 23 pixels.
record=$((0x23EA4))
odds_byte=$((record + 5))
[ "$(byte_at "$rom" "$odds_byte")" != 123 ] || fail "the sample's odds are already 123"
click_at 232 43
DISPLAY="$display" timeout 10 xdotool key --window "$window" ctrl+a
DISPLAY="$display" timeout 10 xdotool type --window "$window" --delay 100 123
sleep 0.5
click_at 110 161
sleep 1
require_display

expected="$work/expected.nes"
cp "$work/original.nes" "$expected"
printf '\173' | dd of="$expected" bs=1 seek="$odds_byte" conv=notrunc status=none
cmp "$rom" "$expected" >/dev/null || {
    cmp -l "$rom" "$work/original.nes" | head >&2
    fail "after typing 123 into the second odds box and Save, the file is not the sample with that one byte changed"
}
echo "Save wrote odds 123 at $(printf '%X' "$odds_byte") and nothing else"

# Closing the window stores the path shown, in the registry under the program's name.
DISPLAY="$display" timeout 10 xdotool windowactivate --sync "$window" key --window "$window" alt+F4 2>/dev/null || true
for _ in $(seq 60); do
    kill -0 "$vorl_pid" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$vorl_pid" 2>/dev/null && fail "vorl.exe did not end when its window was closed"
vorl_pid=""
stored=$(timeout 30 wine reg query 'HKEY_CURRENT_USER\Software\VorlDW4\VorlDW4\Files' /v Filename 2>/dev/null |
    tr -d '\r' | sed -n 's/^[[:space:]]*Filename[[:space:]]\+REG_SZ[[:space:]]\+//p')
[ "$stored" = "$windows_rom" ] || fail "the registry holds \"$stored\" as the path, not \"$windows_rom\""
echo "the registry remembers $stored"

echo "61-windows-zip: ZIP $(basename "${zips[0]}") of $zip_size bytes; check took $((SECONDS - started)) s"
echo "61-windows-zip: passed"
