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
