#!/bin/sh
# install-missing.sh PACKAGE...
#
# Installs those of the given Debian packages that are not installed yet, as
# root or through sudo. Returns at once when nothing is missing, so the
# installers that call it are safe to run again. Plain sh: make itself may
# be missing on a bare machine.
set -eu

missing=""
for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing missing packages:$missing"
. "$(dirname "$0")/root.sh"
if ! can_be_root; then
    echo "error: packages are missing ($missing) and this is neither root nor has sudo." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
# shellcheck disable=SC2086
as_root apt-get install -y -qq --no-install-recommends $missing
