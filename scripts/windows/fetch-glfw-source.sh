#!/usr/bin/env bash
# fetch-glfw-source.sh DEST VERSION
#
# Gets Debian's own GLFW source package (glfw3) of the upstream VERSION
# (the Makefile passes the one in build.env) with
# `apt-get source --download-only` and unpacks it, Debian's patches applied,
# into DEST/glfw-VERSION. The downloaded .dsc/.orig/.debian files stay in
# DEST/debian-source/. If apt has no deb-src line yet, one is added in its own
# file under /etc/apt/sources.list.d/ (deb822 when the system uses
# debian.sources, a one-line .list otherwise).
#
# Safe to run again: it does nothing when DEST/glfw-VERSION is already there.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 DEST VERSION" >&2
    exit 2
fi
mkdir -p "$1"
dest=$(cd "$1" && pwd)
want_version=$2
tree="$dest/glfw-$want_version"

if [ -f "$tree/CMakeLists.txt" ] && [ -f "$tree/CMake/i686-w64-mingw32.cmake" ]; then
    exit 0
fi

export DEBIAN_FRONTEND=noninteractive
. "$(dirname "$0")/apt-common.sh"

for tool in apt-get dpkg-source; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "error: $tool is missing (dpkg-dev provides dpkg-source; run scripts/windows/install-deps.sh)" >&2
        exit 1
    fi
done

have_deb_src() {
    # One-line format: a line starting with deb-src. deb822: a Types field
    # naming deb-src.
    grep -Eqs '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list && return 0
    grep -Eqsi '^Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources && return 0
    return 1
}

if ! apt-cache showsrc glfw3 2>/dev/null | grep -q "^Version: $want_version"; then
    if ! have_deb_src; then
        codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            file=/etc/apt/sources.list.d/debian-src.sources
            echo "Adding deb-src entries in $file"
            as_root tee "$file" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
        else
            file=/etc/apt/sources.list.d/debian-src.list
            echo "Adding deb-src lines in $file"
            as_root tee "$file" >/dev/null <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
EOF
        fi
    fi
    apt_run update -qq
fi

version=$(apt-cache showsrc glfw3 | sed -n 's/^Version: //p' | sort -V | tail -n1)
case "$version" in
    "$want_version"-*) ;;
    *)
        echo "error: apt offers glfw3 source version '$version', not $want_version" >&2
        exit 1
        ;;
esac

dl="$dest/debian-source"
mkdir -p "$dl"
dsc=$(ls "$dl"/glfw3_"$want_version"-*.dsc 2>/dev/null | head -n1 || true)
if [ -z "$dsc" ]; then
    # apt-get source downloads into the current directory. As root it warns
    # that the download is not sandboxed; that is harmless.
    (cd "$dl" && apt-get source --download-only "glfw3=$version")
    dsc=$(ls "$dl"/glfw3_"$want_version"-*.dsc | head -n1)
fi

rm -rf "$tree.tmp"
# dpkg-source checks the .dsc against the files and applies Debian's patch
# series (3.0 quilt). Without debian-keyring it only warns that it cannot
# check the signature.
dpkg-source -x "$dsc" "$tree.tmp"
mv "$tree.tmp" "$tree"
# dpkg-source leaves a copy of the upstream tarball beside the tree.
rm -f "$dest"/glfw3_"$want_version".orig.tar.*
echo "GLFW $version source in $tree"
