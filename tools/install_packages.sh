#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing: as root directly, otherwise
# through sudo, or through su where sudo is not installed (a Debian set up with a root password).
# Usage: tools/install_packages.sh PACKAGE...
set -euo pipefail

missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

echo "Installing: ${missing[*]}"
# Another install may hold the package lock (a parallel build, an unattended upgrade): wait for it.
lock=(-o DPkg::Lock::Timeout=600)
as_root apt-get "${lock[@]}" update -q
as_root env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
