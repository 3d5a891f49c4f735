# shellcheck shell=bash
# Sourced by the scripts that cross-build libraries from Debian's own source packages into a
# cache folder outside the project (tools/windows/prepare.sh for mingw, tools/web/prepare.sh
# for emscripten). Needs tools/lib.sh, and sets nothing until a function is called.
# The caller sets source_cache (the cache folder) and, for build_into_cache, source_toolchain
# (the CMake toolchain file).

# apt-get source needs a deb-src entry. It copies the machine's own binary entries (archive,
# suites, components and key), since apt refuses a second entry with another Signed-By.
add_source_entry() {
    local entry=/etc/apt/sources.list.d/vorl-deb-src.sources
    if apt-get source --print-uris -q zlib >/dev/null 2>&1; then
        return
    fi
    awk '
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { if (stanza != "" && is_deb) print stanza; stanza = ""; is_deb = 0; next }
        /^Types:/ { if ($0 ~ /[[:space:]]deb([[:space:]]|$)/) is_deb = 1; stanza = stanza "Types: deb-src\n"; next }
        { stanza = stanza $0 "\n" }
        END { if (stanza != "" && is_deb) print stanza }
    ' /etc/apt/sources.list.d/debian.sources | as_root tee "$entry" >/dev/null
    as_root apt-get -o DPkg::Lock::Timeout=600 update -q
}

# open_cache: makes the cache folder and takes its lock until the script ends, so that two
# scripts building into one cache at once take turns instead of mixing their files.
open_cache() {
    as_root mkdir -p "$source_cache"
    [ -w "$source_cache" ] || as_root chown "$(id -u):$(id -g)" "$source_cache"
    exec {_source_cache_lock}>"$source_cache/.lock"
    if ! flock -n "$_source_cache_lock"; then
        echo "$vorl_script: waiting for another run that builds into $source_cache"
        flock "$_source_cache_lock"
    fi
}

# Unpacks Debian's source package $1 (with Debian's patches) into a fresh folder $2 and
# prints the folder of the source.
unpack_source() {
    local package=$1 work=$2
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get source -q "$package" >"$work/apt-source.log" 2>&1) || {
        cat "$work/apt-source.log" >&2
        fail "apt-get source $package failed"
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n1
}

# The version goes into each stamp, so a newer source package rebuilds the cache.
source_version() {
    apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

# True when the stamp file $1 names what is wanted, $2.
is_built() {
    [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]
}

# Runs one step of a build in a subshell, its output into $work/$1.log; when it fails, shows
# the errors (or the end of the log) and stops. $package and $work are the caller's.
step() {
    local name=$1
    shift
    ("$@") >"$work/$name.log" 2>&1 && return
    grep -m10 -e "error:" -e "FAILED:" "$work/$name.log" >&2 || tail -n 60 "$work/$name.log" >&2
    fail "$name of $package failed (log: $work/$name.log)"
}

# Builds the CMake project in folder $3 (named $1, version $2) into $source_cache/$4 with the
# further options given, unless the stamp there names the same version and options.
build_folder_into_cache() {
    local package=$1 version=$2 source=$3 name=$4
    shift 4
    local prefix="$source_cache/$name" stamp="$source_cache/$name/.vorl-stamp"
    local wanted="$package $version $*"
    is_built "$stamp" "$wanted" && return
    echo "$vorl_script: building $package into $prefix"
    local work="$source_cache/work-$name"
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    step configure cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    step build cmake --build "$work/build" -j "$(nproc)"
    step install cmake --install "$work/build"
    echo "$wanted" >"$stamp"
    rm -rf "$work"
}

# Builds Debian's source package $1 with CMake into $source_cache/$2 with the further options
# given, unless the stamp there names the same source version and options.
build_into_cache() {
    local package=$1 name=$2
    shift 2
    local version
    version=$(source_version "$package")
    is_built "$source_cache/$name/.vorl-stamp" "$package $version $*" && return
    local source
    source=$(unpack_source "$package" "$source_cache/source-$name")
    build_folder_into_cache "$package" "$version" "$source" "$name" "$@"
    rm -rf "$source_cache/source-$name"
}

# Copies the headers and the CMake package of the installed header-only Debian package $1 into
# $source_cache/$2, where a cross build finds them without the host's other headers, unless
# the stamp there names the same version. For a library whose source package the archive
# does not serve whole.
copy_headers_into_cache() {
    local package=$1 prefix="$source_cache/$2"
    local wanted
    wanted="$package $(dpkg-query -W -f='${Version}' "$package") headers"
    is_built "$prefix/.vorl-stamp" "$wanted" && return
    rm -rf "$prefix"
    mkdir -p "$prefix"
    local file
    while read -r file; do
        case "$file" in
            /usr/include/* | /usr/lib/cmake/* | /usr/share/cmake/*)
                [ -f "$file" ] && install -D -m 644 "$file" "$prefix/${file#/usr/}" ;;
        esac
    done < <(dpkg -L "$package")
    echo "$wanted" >"$prefix/.vorl-stamp"
}
