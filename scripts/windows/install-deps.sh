#!/usr/bin/env bash
# Installs what the Windows (Win32, 32-bit) build and its tests need on
# Debian 12: the mingw-w64 i686 cross toolchain, 32-bit-capable Wine, Xvfb,
# dpkg-dev (for `apt-get source`) and GoogleTest's source.
#
# Safe to run again: it asks apt only for what is missing and returns at once
# when everything is there.
#
# Note: wine32 is an i386 package. Enabling the i386 architecture makes apt
# install i386 copies of shared libraries, and those must have the very same
# version as the amd64 copies (Multi-Arch: same). On an image whose amd64
# packages lag behind the archive, apt therefore upgrades those amd64 packages
# too (libc6, libgcc-s1, libstdc++6, Mesa, libx11-6, ...). Run the Linux tests
# before this script if that matters.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

# name[:arch] — arch-qualified where the package must be of that arch.
packages=(
    g++-mingw-w64-i686
    mingw-w64-i686-dev
    mingw-w64-tools
    binutils-mingw-w64-i686
    # wine32 alone runs 32-bit programs (in a win32 prefix, WINEARCH=win32);
    # wine64 is only needed for win64 prefixes: INSTALL_WINE64=1 adds it.
    wine
    wine32:i386
    # Wine loads these with dlopen, so they are only Recommends of libwine;
    # without them a 32-bit program gets no OpenGL (opengl32 needs libGL and
    # Mesa's drivers, llvmpipe on a display without a GPU) or X extensions.
    libgl1:i386
    libgl1-mesa-dri:i386
    libxrender1:i386
    libxrandr2:i386
    libxi6:i386
    libxcursor1:i386
    libxcomposite1:i386
    libxinerama1:i386
    libxxf86vm1:i386
    libxfixes3:i386
    xvfb
    xauth
    dpkg-dev
    patch
    cmake
    make
    python3
    googletest
)

if [ "${INSTALL_WINE64:-0}" = 1 ]; then
    packages+=(wine64 libgl1 libgl1-mesa-dri libxrender1 libxrandr2 libxi6
               libxcursor1 libxcomposite1 libxinerama1 libxxf86vm1 libxfixes3)
fi

. "$(dirname "$0")/apt-common.sh"

is_installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Enabling the i386 architecture (for wine32)"
    as_root dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
    is_installed "$p" || missing+=("$p")
done

if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
start=$(date +%s)
# Always refresh the lists: the i386 ones may not exist yet, and stale lists
# make apt ask for versions that are gone from the archive.
apt_run update -qq
apt_run install -y -qq --no-install-recommends "${missing[@]}"
echo "Installed in $(( $(date +%s) - start ))s"
