#!/usr/bin/env bash
# The patches as a player's emulator takes them: FCEUX (Debian's fceux) applies an IPS patch
# named after the ROM (GAME.nes.ips beside GAME.nes) as it loads the ROM. An import's patch of
# one edit is put beside a fresh sample image, and a Lua script run by FCEUX reads the
# edited match back from the ROM as loaded: it must hold the edit's bytes, and without the
# patch the original's. Skipped, saying so, where the fceux package is not to be had.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"

if ! apt-cache show fceux >/dev/null 2>&1 && ! dpkg-query -W fceux >/dev/null 2>&1; then
    echo "47-emulator-patch: skipping: the fceux package is not available"
    exit 0
fi
install_packages fceux xvfb xauth
build_native "$here/build" vorl-tables vorl_make_sample >/dev/null
tables="$here/build/src/tables/vorl-tables"

make_work_folder
cd "$work"
export HOME="$work/home" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
"$here/build/tools/sample_rom/vorl_make_sample" original.nes >/dev/null
"$tables" export original.nes -o casino.csv
sed -i 's/^Chapter 2,1,0x62DBF,.*$/Chapter 2,1,0x62DBF,King Slime,5,Metal Slime,40,Slime,2,,0\r/' casino.csv
"$tables" import original.nes casino.csv --patch casino.ips >/dev/null
cp original.nes edited.nes
"$tables" import edited.nes casino.csv >/dev/null

# The eight bytes of Chapter 2's first match, as the file holds them.
record_of() { od -An -tx1 -j $((0x62DBF)) -N 8 "$1" | tr -d ' \n'; }
cat >read_match.lua <<LUA
local out = io.open("$work/read.txt", "w")
for address = 0x62DBF, 0x62DBF + 7 do out:write(string.format("%02x", rom.readbyte(address))) end
out:close()
os.exit(0)
LUA

start_xvfb "$work" 640x480x24
# read_back GAME: what FCEUX reads at the match once it has loaded GAME.
read_back() {
    rm -f read.txt
    DISPLAY="$display" timeout 60 /usr/games/fceux --loadlua "$work/read_match.lua" "$work/$1" >fceux.log 2>&1 ||
        fail "fceux ended with status $? on $1: $(tail -n 5 fceux.log)"
    [ -s read.txt ] || fail "fceux's Lua script read nothing from $1: $(tail -n 5 fceux.log)"
    cat read.txt
}
cp original.nes game.nes
[ "$(read_back game.nes)" = "$(record_of original.nes)" ] || fail "without the patch, fceux read another match"
cp casino.ips game.nes.ips
got=$(read_back game.nes)
[ "$got" = "$(record_of edited.nes)" ] || fail "with the patch, fceux read $got, not the edit $(record_of edited.nes)"
echo "47-emulator-patch: fceux applied the IPS patch: the match reads $got, as the import writes it"
