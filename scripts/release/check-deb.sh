#!/usr/bin/env bash
# Installs a Pyrelume .deb for real, runs what it installed, and removes it
# again: the package installs (with its dependencies from apt), the hack draws
# fireworks full screen on a private Xvfb and ends with status 0 on SIGTERM,
# the man page renders without warnings, and purging the package leaves none
# of its files behind. Runs as root, or through sudo; the machine ends without
# the package, whether it had one before or not.
#
# Usage: scripts/release/check-deb.sh DEB
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 DEB" >&2
    exit 2
fi

started=$(date +%s)
say() {
    echo "check-deb: $*"
}
fail() {
    echo "check-deb: FAILED: $*" >&2
    exit 1
}

[ -f "$1" ] || fail "no such file: $1"
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

. "$(dirname "$0")/../root.sh"
can_be_root || fail "installing a package needs root or sudo"
for tool in dpkg-deb Xvfb xwd python3 man; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing; scripts/release/install-deps.sh installs what releases need"
done

package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
upstream_version=${version%-*}
hack=/usr/libexec/xscreensaver/$package
manpage=/usr/share/man/man6/$package.6.gz

tmp=$(mktemp -d)
xvfb=""
saver=""
installed=0
cleanup() {
    for pid in $saver $xvfb; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$installed" = 1 ]; then
        echo "check-deb: removing $package after the failure" >&2
        as_root dpkg --purge "$package" >/dev/null 2>&1 || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# --- Install ----------------------------------------------------------------

say "installing $deb"
export DEBIAN_FRONTEND=noninteractive
installed=1
if ! as_root dpkg -i "$deb"; then
    say "dpkg could not configure it; installing its missing dependencies"
    as_root apt-get update -qq
    as_root apt-get -f install -y -qq --no-install-recommends
fi
status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
[ "$status" = "ii " ] || fail "$package is not installed after dpkg -i (status '$status')"
[ "$(dpkg-query -W -f='${Version}' "$package")" = "$version" ] ||
    fail "the installed $package is not version $version"
dpkg --verify "$package" >"$tmp/verify" 2>&1 || true
[ ! -s "$tmp/verify" ] || fail "the installed files differ from the package's: $(cat "$tmp/verify")"
dpkg -L "$package" >"$tmp/files"

[ -x "$hack" ] || fail "$hack is missing or not executable"
reported=$("$hack" --version) || fail "$hack --version failed"
[ "$reported" = "$package $upstream_version" ] ||
    fail "$hack --version says '$reported', the package is $version"

# --- The installed hack draws fireworks -------------------------------------

# A server of our own on a free display (-displayfd), so nothing else that
# runs here is disturbed or can disturb the check.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb gave no display number within 10 s"
display=":$(head -n1 "$tmp/display")"

# As the daemon would start it, but with no window of its own to draw in
# (XSCREENSAVER_WINDOW unset): it then runs full screen.
say "running $hack --root on $display"
env -u XSCREENSAVER_WINDOW DISPLAY="$display" "$hack" --root \
    >"$tmp/saver.out" 2>"$tmp/saver.err" &
saver=$!

# Whether the process has ended; a child that has exited stays a zombie
# (and answers kill -0) until it is waited for.
ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1) || true
    [ -z "$state" ] || [ "$state" = Z ]
}

# Counts the pixels of an xwd screenshot that are lit (a channel at 24 or
# more) and not star-coloured (stars are blue-white: blue leads, red and
# green equal): the sparks of a burst and rockets, not the sky.
count_fireworks() {
    python3 - "$1" <<'PY'
import struct, sys

data = open(sys.argv[1], "rb").read()
(header_size, version, pixmap_format, depth, width, height, _xoffset,
 byte_order, _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line,
 _visual_class, red_mask, green_mask, blue_mask, _bits_per_rgb,
 _colormap_entries, ncolors) = struct.unpack(">20I", data[:80])
if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
    sys.exit("unexpected xwd image: version %d, format %d, %d bits per pixel"
             % (version, pixmap_format, bits_per_pixel))
pixels = data[header_size + 12 * ncolors:]
order = "<" if byte_order == 0 else ">"

def shift(mask):
    return (mask & -mask).bit_length() - 1

shifts = [(m, shift(m)) for m in (red_mask, green_mask, blue_mask)]
count = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
    for (value,) in struct.iter_unpack(order + "I", row):
        if value == 0:
            continue
        r, g, b = ((value & m) >> s for m, s in shifts)
        if max(r, g, b) < 24:
            continue
        if b > r and b > g and abs(r - g) <= 8:
            continue
        count += 1
print(count)
PY
}

# The first rocket leaves about 3 s after start and bursts a few seconds
# later; llvmpipe on a busy machine may take longer, so look for up to 40 s.
needed=200
seen=0
for second in $(seq 40); do
    sleep 1
    if ended "$saver"; then
        saver_status=0
        wait "$saver" || saver_status=$?
        saver=""
        fail "the hack ended by itself after ${second} s with status $saver_status;" \
            "its standard error: $(cat "$tmp/saver.err")"
    fi
    DISPLAY="$display" xwd -root -silent >"$tmp/shot.xwd" || fail "xwd could not read the screen"
    seen=$(count_fireworks "$tmp/shot.xwd") || fail "could not read the screenshot"
    if [ "$seen" -ge "$needed" ]; then
        break
    fi
done
[ "$seen" -ge "$needed" ] ||
    fail "no fireworks on the screen within 40 s (at most $seen lit pixels that are not stars," \
        "$needed needed); the hack's standard error: $(cat "$tmp/saver.err")"
say "fireworks drawn after ${second} s ($seen lit pixels that are not stars)"

kill -TERM "$saver"
for _ in $(seq 100); do
    ended "$saver" && break
    sleep 0.1
done
ended "$saver" || fail "the hack did not end within 10 s of SIGTERM"
saver_status=0
wait "$saver" || saver_status=$?
saver=""
[ "$saver_status" -eq 0 ] ||
    fail "the hack ended with status $saver_status on SIGTERM, not 0; its standard error: $(cat "$tmp/saver.err")"
say "SIGTERM ended it with status 0"
kill -TERM "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=""

# --- The man page -----------------------------------------------------------

if [ ! -f "$manpage" ]; then
    grep -qs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/* &&
        fail "$manpage was not installed: dpkg's path-exclude (/etc/dpkg/dpkg.cfg.d) leaves out man pages on this machine"
    fail "$manpage was not installed"
fi
MANWIDTH=80 man --warnings -l "$manpage" >"$tmp/man.txt" 2>&1 || fail "man could not render $manpage: $(cat "$tmp/man.txt")"
[ -s "$tmp/man.txt" ] || fail "man rendered $manpage as nothing"
if grep -qi warning "$tmp/man.txt"; then
    grep -i warning "$tmp/man.txt" >&2
    fail "man warns about $manpage"
fi
for text in NAME SYNOPSIS OPTIONS --window-id XSCREENSAVER_WINDOW "EXIT STATUS"; do
    grep -q -- "$text" "$tmp/man.txt" || fail "the rendered man page lacks '$text'"
done
say "the man page renders ($(wc -l <"$tmp/man.txt") lines, no warnings)"

# --- Remove and purge -------------------------------------------------------

say "removing and purging $package"
as_root dpkg -r "$package" >/dev/null
# With no conffiles removal already leaves nothing for a purge to do, and
# dpkg warns when asked for one.
if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)" = config-files ]; then
    as_root dpkg -P "$package" >/dev/null
fi
installed=0
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "$package is still known to dpkg as '$status'"

# Every file must be gone; a directory may stay only while it holds other
# things or another package owns it.
left=()
while IFS= read -r path; do
    [ "$path" = "/." ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -z "$(ls -A "$path")" ] || continue
        dpkg-query -S "$path" >/dev/null 2>&1 && continue
        left+=("$path")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$tmp/files"
[ "${#left[@]}" -eq 0 ] || fail "left behind after purging $package: ${left[*]}"
say "nothing of $package remains ($(grep -vc '^/\.$' "$tmp/files") paths checked)"

say "passed in $(($(date +%s) - started)) s"
