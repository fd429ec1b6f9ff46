#!/bin/sh
# Shows the screensaver working on a machine without a display: runs it on a
# private Xvfb for a few seconds and saves what was on screen as a PNG.
set -eu
build=${1:-build}
seconds=${2:-9}
shot="$build/screenshot.png"

echo "No X display is available (DISPLAY is unset or cannot be opened)."
echo "Running Pyrelume on a private Xvfb for $seconds seconds instead;"
echo "the last frame is saved to $shot."

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
done
DISPLAY=:$(head -n1 "$fdfile")
export DISPLAY

"$build/pyrelume" /s &
saver=$!
sleep "$seconds"
"$build/pyrelume-capture" "$shot"
# End it the way a user would: a key press.
xdotool key space
wait "$saver"
echo "Saved $shot."
