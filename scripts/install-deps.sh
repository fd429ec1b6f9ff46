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

# shellcheck disable=SC2086
exec "$(dirname "$0")/install-missing.sh" $packages
