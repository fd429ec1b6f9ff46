#!/bin/sh
# wine-run.sh PREFIX PROGRAM [ARGS...]
#
# Runs a Windows program under Wine in the prefix PREFIX, making the prefix
# first when it does not exist yet (about 8 s; concurrent callers wait for
# the one that makes it). Exits with the program's status. DISPLAY is used
# as it is: console programs need none.
#
# The prefix is set up for unattended runs: no Mono or Gecko installer, no
# desktop menu entries written to $HOME, and windows left unmanaged, since
# there is no window manager on a test display and Wine otherwise waits two
# seconds for one whenever a window is destroyed.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
prefix=$1
shift
mkdir -p "$prefix"
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEPREFIX
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/.ready" ] && return 0
    wineboot -i </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
    # The registry reaches the disk when the server ends.
    wineserver -w
    touch "$WINEPREFIX/.ready"
}

if [ ! -f "$WINEPREFIX/.ready" ]; then
    exec 9>"$WINEPREFIX.lock"
    flock 9
    make_prefix
    flock -u 9
fi

exec wine "$@"
