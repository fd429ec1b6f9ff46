#!/usr/bin/env bash
# Installs what the Windows files of a release need on Debian 12, beyond
# what the Windows build needs: NSIS (makensis) and zip to make them, and
# for check-setup.sh Debian's wine64 beside wine32 (a 64-bit Wine prefix,
# like 64-bit Windows), unzip, xdotool and xwd (x11-apps).
#
# Safe to run again: it asks apt only for what is missing.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive
here=$(cd "$(dirname "$0")" && pwd)

# The cross compiler, wine32, Xvfb, and with INSTALL_WINE64 wine64 and the
# 64-bit libraries Wine loads.
INSTALL_WINE64=1 "$here/../windows/install-deps.sh"

packages=(nsis zip unzip xdotool x11-apps python3)

. "$here/../windows/apt-common.sh"

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -eq 0 ]; then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
apt_run update -qq
apt_run install -y -qq --no-install-recommends "${missing[@]}"
