#!/usr/bin/env bash
# The tables through real spreadsheets: an export of the sample image goes through LibreOffice
# Calc (soffice --convert-to xlsx, then back to csv) and through Gnumeric (ssconvert), once
# untouched, where the import must change nothing, and once with an edit made inside the
# program's own file (through UNO in Calc, in the .gnumeric XML for Gnumeric), where the ROM
# must come out byte for byte as the same edit typed into the CSV by hand makes it; and a
# semicolon file after Excel's "sep=;" line, saved again by Calc, which quotes that line. A
# program whose Debian package is not to be had is skipped, saying so.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
here=$PWD
source tools/lib.sh

available() { apt-cache show "$1" >/dev/null 2>&1 || dpkg-query -W "$1" >/dev/null 2>&1; }

programs=()
# The edits are made by tools/ci/spreadsheet_edit.py, run by Debian's own Python.
packages=(python3)
if available libreoffice-calc-nogui && available python3-uno; then
    programs+=(calc)
    packages+=(libreoffice-calc-nogui python3-uno)
else
    echo "45-spreadsheets: skipping LibreOffice Calc: libreoffice-calc-nogui or python3-uno is not available"
fi
if available gnumeric; then
    programs+=(gnumeric)
    packages+=(gnumeric)
else
    echo "45-spreadsheets: skipping Gnumeric: the gnumeric package is not available"
fi
[ ${#programs[@]} -gt 0 ] || exit 0
install_packages "${packages[@]}"
build_native build vorl-tables vorl_make_sample >/dev/null

tables="$here/build/src/tables/vorl-tables"
make_work_folder
cd "$work"
# Each program keeps its settings here, not in the home folder of whoever runs CI.
export HOME="$work/home"
mkdir -p "$HOME"

# Each conversion is bounded: a hung office program fails the check instead of stalling CI.
calc_convert() { # FILE FORMAT
    timeout 180 soffice --headless --norestore -env:UserInstallation="file://$work/calc-profile" \
        --convert-to "$2" --outdir "$work/calc-out" "$1" >/dev/null 2>&1 ||
        fail "soffice --convert-to $2 $1 failed"
    mv "$work/calc-out/$(basename "${1%.*}").${2%%:*}" .
}
gnumeric_convert() { # FROM TO
    timeout 180 ssconvert "$1" "$2" >/dev/null 2>"$work/ssconvert.log" ||
        fail "ssconvert $1 $2 failed: $(cat "$work/ssconvert.log")"
}

"$here/build/tools/sample_rom/vorl_make_sample" original.nes >/dev/null
"$tables" export original.nes -o exported.csv

# The edit the programs make, typed into the CSV, gives the ROM they must give.
grep -q '^Chapter 2,1,0x62DBF,' exported.csv || fail "the export has no row for Chapter 2 match 1"
sed 's/^Chapter 2,1,0x62DBF,.*$/Chapter 2,1,0x62DBF,King Slime,5,Metal Slime,40,Slime,2,,0\r/' exported.csv \
    >by-hand.csv
cp original.nes expected.nes
"$tables" import expected.nes by-hand.csv >/dev/null
cmp -s original.nes expected.nes && fail "the edit by hand changed nothing"

# Imports CSV into a copy of the original; the ROM must equal WANTED byte for byte.
check_import() { # NAME CSV WANTED SUMMARY
    cp original.nes "$1.nes"
    "$tables" import "$1.nes" "$2" >"$1.out" 2>"$1.err" || fail "$1: import failed: $(cat "$1.err")"
    tail -n 1 "$1.out" | grep -qx "$4" || fail "$1: import said $(tail -n 1 "$1.out"), not $4"
    cmp "$1.nes" "$3" || fail "$1: the ROM differs from $3"
    echo "45-spreadsheets: $1: $(tail -n 1 "$1.out"); the ROM is as expected"
}

for program in "${programs[@]}"; do
    start=$SECONDS
    mkdir -p "$program" && cd "$program"
    cp ../original.nes ../expected.nes ../exported.csv .
    if [ "$program" = calc ]; then
        cp exported.csv untouched.csv
        calc_convert untouched.csv xlsx
        rm untouched.csv
        calc_convert untouched.xlsx "csv:Text - txt - csv (StarCalc):44,34,76,1"
        check_import calc-untouched untouched.csv original.nes "0 of 46 matches changed"

        cp exported.csv edited.csv
        calc_convert edited.csv xlsx
        rm edited.csv
        timeout 180 /usr/bin/python3 "$here/tools/ci/spreadsheet_edit.py" calc edited.xlsx "$work/uno-profile" ||
            fail "the edit through UNO failed"
        calc_convert edited.xlsx "csv:Text - txt - csv (StarCalc):44,34,76,1"
        check_import calc-edited edited.csv expected.nes "1 of 46 matches changed"

        # Excel's "sep=;" line in a semicolon file, which Calc saves again in quotes.
        { printf 'sep=;\r\n'; sed 's/,/;/g' exported.csv; } >semicolons.csv
        timeout 180 soffice --headless --norestore -env:UserInstallation="file://$work/calc-profile" \
            --infilter="CSV:59,34,76,1" --convert-to "csv:Text - txt - csv (StarCalc):59,34,76,1" \
            --outdir "$work/calc-out" semicolons.csv >/dev/null 2>&1 || fail "soffice re-saving semicolons.csv failed"
        mv "$work/calc-out/semicolons.csv" resaved.csv
        head -n 1 resaved.csv | grep -q '^"sep=;"' || fail "Calc saved the separator line as $(head -n 1 resaved.csv)"
        check_import calc-separator-line resaved.csv original.nes "0 of 46 matches changed"
    else
        gnumeric_convert exported.csv untouched.xlsx
        gnumeric_convert untouched.xlsx untouched.csv
        check_import gnumeric-untouched untouched.csv original.nes "0 of 46 matches changed"

        gnumeric_convert exported.csv edited.gnumeric
        /usr/bin/python3 "$here/tools/ci/spreadsheet_edit.py" gnumeric edited.gnumeric ||
            fail "the edit of the Gnumeric XML failed"
        gnumeric_convert edited.gnumeric edited.csv
        check_import gnumeric-edited edited.csv expected.nes "1 of 46 matches changed"
    fi
    cd ..
    echo "45-spreadsheets: $program took $((SECONDS - start)) s"
done
echo "45-spreadsheets: passed"
