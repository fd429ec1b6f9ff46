#!/bin/sh
# Installs the Debian packages that making and checking a release needs, on
# top of what scripts/install-deps.sh installs for the build itself. Safe to
# run again: it asks apt only for what is missing.
set -eu

# git gives the last commit's time; dpkg-dev, binutils (strip) and lintian
# make and judge the .deb; man-db, Xvfb, xwd (x11-apps), Mesa's software GL
# and python3 (reading the screenshot) are what check-deb.sh runs.
packages="
  git dpkg-dev binutils lintian man-db
  xvfb x11-apps libgl1-mesa-dri python3
"

# shellcheck disable=SC2086
exec "$(dirname "$0")/../install-missing.sh" $packages
