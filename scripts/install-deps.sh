#!/bin/sh
# Installs the Debian packages needed to build, run, test and benchmark
# Pyrelume. Safe to run again: it asks apt only for what is missing, so it
# returns at once on a machine that already has everything.
set -eu

packages="
  g++ make cmake pkg-config python3
  libglfw3-dev libgl-dev libgl1-mesa-dri
  libx11-dev libxrandr-dev libxfixes-dev libxft-dev libfontconfig-dev fonts-liberation
  libstb-dev libgtest-dev libgmock-dev libbenchmark-dev valgrind
  xvfb xdotool x11-utils x11-apps
"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing missing packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "error: packages are missing ($missing) and this is neither root nor has sudo." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing
