#!/usr/bin/env bash
# Packaging check: installs the build into a staging folder and validates its desktop entry and
# AppStream metainfo; builds the Debian package twice (tools/dev.sh package, each in a folder of
# its own) and requires the same bytes (diffoscope shows a difference), lintian without errors
# or warnings, and Debian's hardening in both programs; installs it with apt-get, checks that
# the installed program starts and shows its window, and removes the package again. An
# installed vorl package is replaced and then removed. Everything else goes to a temporary
# folder.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$here/tools/lib.sh"
build="${VORL_BUILD_DIR:-$here/build}"
caption="Vorl: Dragon Warrior 4 Casino Editor 2.0"
packages=(desktop-file-utils appstream dpkg-dev file xvfb x11-utils xdotool shared-mime-info binutils man-db
    lintian devscripts)

make_work_folder
chmod 755 "$work"  # apt's unprivileged fetcher reads the package from here
# cmake --install and cpack leave their file list in the build folder.
manifest="$build/install_manifest.txt"
[ -e "$manifest" ] || on_exit "rm -f '$manifest'"
package_installed=0
program_pid=""
on_exit '[ "$package_installed" -eq 0 ] || as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q vorl >/dev/null'
on_exit 'stop_process "$program_pid"'

# Starts the installed program in a fresh home and working folder with the given environment,
# leaving its process id in program_pid and its output in $work/program.log.
start_program() {
    local home="$work/home" run="$work/run"
    rm -rf "$home" "$run"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime" "$run"
    chmod 700 "$home/runtime"
    (
        cd "$run"
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
            HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
            XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
            "$@" "$program"
    ) >"$work/program.log" 2>&1 &
    program_pid=$!
}

stop_program() {
    stop_process "$program_pid"
    program_pid=""
}

require_still_running() {
    sleep 3
    kill -0 "$program_pid" 2>/dev/null || {
        cat "$work/program.log" >&2
        fail "the installed program ended within 3 s ($1)"
    }
}

# Width and height of a PNG file, read from its header chunk.
png_size() {
    local header
    header=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
    echo "$((16#${header:0:8})) $((16#${header:8:8}))"
}

install_packages "${packages[@]}"
build_native "$build"

echo "-- cmake --install into a staging folder"
stage="$work/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
desktop_files=("$stage"/share/applications/*.desktop)
if [ ${#desktop_files[@]} -ne 1 ] || [ ! -f "${desktop_files[0]}" ]; then
    fail "expected one desktop entry"
fi
app_id=$(basename "${desktop_files[0]}" .desktop)
metainfo="$stage/share/metainfo/$app_id.metainfo.xml"
[ -x "$stage/bin/vorl" ] || fail "bin/vorl is not installed"
[ -f "$metainfo" ] || fail "share/metainfo/$app_id.metainfo.xml is not installed"
[ -x "$stage/bin/vorl-tables" ] || fail "bin/vorl-tables is not installed"
[ -f "$stage/share/man/man1/vorl-tables.1" ] || fail "share/man/man1/vorl-tables.1 is not installed"
man -l "$stage/share/man/man1/vorl.1" 2>/dev/null | grep -q "VorlDW4.conf" ||
    fail "the vorl manual page does not name the settings file"
man -l "$stage/share/man/man1/vorl-tables.1" 2>/dev/null | grep -q "vorl-tables import" ||
    fail "the vorl-tables manual page does not tell of import"
# The toolkit stays out of the tables tool.
readelf -d "$stage/bin/vorl-tables" | grep -q 'NEEDED.*libQt' && fail "vorl-tables links Qt"
for size in 16 32 48 64 128 256; do
    icon="$stage/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(png_size "$icon")" = "$size $size" ] || fail "$icon is not $size pixels square"
done
desktop-file-validate "${desktop_files[0]}"
wm_class=$(sed -n 's/^StartupWMClass=//p' "${desktop_files[0]}")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
# "Open With" offers the editor for .nes files and hands it the chosen file.
grep -qx 'Exec=vorl %f' "${desktop_files[0]}" || fail "the desktop entry does not pass the file to vorl"
grep -qx 'MimeType=application/x-nes-rom;' "${desktop_files[0]}" || fail "the desktop entry names no iNES type"
grep -qx 'application/x-nes-rom:\*\.nes' /usr/share/mime/globs ||
    fail "shared-mime-info does not give *.nes the type application/x-nes-rom"
# Software centres show what the metainfo says: a warning is a fault here as an error is.
report=$(appstreamcli validate --no-net "$metainfo") || fail "appstreamcli refuses the metainfo: $report"
echo "$report"
! grep -q '^[EW]:' <<<"$report" || fail "appstreamcli warns about the metainfo"
# Each screenshot is one of the README's pictures, published under the home page's images/.
shots=$(sed -n 's|.*<image type="source">.*/images/\([^<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$shots" ] || fail "the metainfo names no screenshot"
for shot in $shots; do
    [ -f "$here/docs/images/$shot" ] || fail "the metainfo's screenshot $shot is not in docs/images/"
done

echo "-- the Debian package, built twice"
"$here/tools/dev.sh" package "$work/first" >/dev/null
"$here/tools/dev.sh" package "$work/second" >/dev/null
debs=("$work/first"/vorl_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "the package build made no single vorl_*.deb"
fi
deb=${debs[0]}
for built in "$work/first"/*.deb; do
    again="$work/second/$(basename "$built")"
    [ -f "$again" ] || fail "the second build made no $(basename "$built")"
    if ! cmp -s "$built" "$again"; then
        install_packages diffoscope-minimal
        diffoscope --text - "$built" "$again" | head -n 200 >&2 || true
        fail "two builds of one commit gave different $(basename "$built")"
    fi
done
echo "two builds in different folders gave the same bytes: $(cd "$work/first" && ls -- *.deb | tr '\n' ' ')"

depends=$(dpkg-deb --field "$deb" Depends)
grep libqt6widgets6 <<<"$depends" >/dev/null || fail "the package's computed dependencies lack the Qt libraries"
for font in fonts-liberation fonts-dejavu-core; do
    grep -w "$font" <<<"$depends" >/dev/null || fail "the package does not depend on $font"
done

echo "-- lintian"
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian reports errors or warnings"; }
# Informational tags only, if any.
grep -v "^running with root privileges" "$work/lintian.txt" || true

echo "-- hardening"
dpkg-deb -x "$deb" "$work/unpacked"
# Bookworm's own start files carry no IBT/SHSTK property, so no binary linked here has that
# note, however it was compiled (/usr/bin/ls has none either): control-flow protection is
# checked by the endbr64 markers that -fcf-protection puts at each function instead.
hardening-check --nocfprotection "$work/unpacked/usr/bin/vorl" "$work/unpacked/usr/bin/vorl-tables"
for program in vorl vorl-tables; do
    markers=$(objdump -d "$work/unpacked/usr/bin/$program" | grep -c $'\tendbr64' || true)
    [ "$markers" -gt 100 ] || fail "$program has $markers endbr64 markers: not built with -fcf-protection"
done
compiles=$(grep -E '/usr/bin/c\+\+ .* -o [^ ]+\.o -c /' "$work/first/build.log" || true)
[ -n "$compiles" ] || fail "the package's build log shows no compile line"
for flag in -D_FORTIFY_SOURCE=3 -fstack-protector-strong -fstack-clash-protection -fcf-protection -ffile-prefix-map=; do
    missing=$(grep -c -v -e "$flag" <<<"$compiles" || true)
    [ "$missing" -eq 0 ] || fail "$missing compile lines of the package lack $flag"
done
echo "every one of the package's $(wc -l <<<"$compiles") compile lines has fortify level 3, stack-clash and CF protection"

echo "-- apt-get install $(basename "$deb")"
package_installed=1
(cd "$(dirname "$deb")" && as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "./$(basename "$deb")")
program=$(dpkg -L vorl | grep -x '/usr/bin/vorl') || fail "the package holds no /usr/bin/vorl"
[ "$(command -v vorl)" = "$program" ] || fail "vorl on the PATH is not the installed $program"
for page in vorl vorl-tables; do
    dpkg -L vorl | grep -qx "/usr/share/man/man1/$page.1.gz" || fail "the package holds no compressed $page manual page"
    man "$page" 2>/dev/null | grep -q "^NAME" || fail "man $page shows no page"
done
[ "$(vorl-tables --version)" = "vorl-tables 2.0" ] || fail "the installed vorl-tables does not run"

echo "-- installed program on the offscreen platform"
start_program QT_QPA_PLATFORM=offscreen
require_still_running offscreen
stop_program

echo "-- installed program on a virtual X display"
start_xvfb "$work"
start_program QT_QPA_PLATFORM=xcb DISPLAY="$display"
show_on_failure "$work/program.log"
wait_for_window "$caption" 10 "$program_pid"
require_still_running xcb
[ -n "$(find_window "$caption")" ] || fail "the window \"$caption\" went away"
# Docks match the window to the desktop entry through its class.
DISPLAY="$display" xprop -id "$window" WM_CLASS | grep -F "\"$wm_class\"" >/dev/null ||
    fail "the window's WM_CLASS does not name $wm_class, the desktop entry's StartupWMClass"
echo "window $window \"$caption\" of class $wm_class is shown"
stop_program

echo "-- apt-get remove vorl"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q vorl
package_installed=0
[ ! -e "$program" ] || fail "$program is still there after removing the package"
echo "50-package: passed"
