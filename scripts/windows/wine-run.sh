#!/bin/sh
# wine-run.sh [--display] PREFIX PROGRAM [ARGS...]
#
# Runs a Windows program under Wine in the prefix PREFIX, making the prefix
# first when it does not exist yet (about 8 s; concurrent callers wait for
# the one that makes it). Exits with the program's status.
#
# DISPLAY is used as it is (console programs need none), unless --display
# is given: then the program gets a private Xvfb of its own, and the Wine
# session of the prefix is ended with it, so that no Wine process stays tied
# to a display that is gone. Runs of one prefix with --display must not
# overlap.
#
# The prefix is set up for unattended runs as wine-prefix.sh beside this
# script says. Wine's own messages are off unless WINEDEBUG asks for some
# (the benchmarks count frames in them).
set -eu

own_display=0
if [ "${1:-}" = "--display" ]; then
    own_display=1
    shift
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--display] PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
prefix=$1
shift
mkdir -p "$prefix"
WINEPREFIX=$(cd "$prefix" && pwd)
export WINEPREFIX
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
. "$(dirname "$0")/wine-prefix.sh"
export WINEDLLOVERRIDES="$wine_dll_overrides"

make_prefix() {
    [ -f "$WINEPREFIX/.ready" ] && return 0
    wineboot -i </dev/null >/dev/null 2>&1
    wine_leave_windows_unmanaged wine </dev/null >/dev/null 2>&1
    # The registry reaches the disk when the server ends.
    wineserver -w
    touch "$WINEPREFIX/.ready"
}

if [ ! -f "$WINEPREFIX/.ready" ]; then
    exec 9>"$WINEPREFIX.lock"
    flock 9
    make_prefix
    flock -u 9
    exec 9>&-
fi

if [ "$own_display" -eq 0 ]; then
    exec wine "$@"
fi

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "$0: Xvfb did not start" >&2
    exit 2
fi
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY
status=0
wine "$@" || status=$?
exit "$status"
