#!/usr/bin/env bash
# check-setup.sh SETUP_EXE
#
# Installs a release's Pyrelume-X.Y.Z-setup.exe for real under Wine, uses
# what it installed, and removes it again, failing (status 1, with the
# reason) on the first thing that is not as a user on 64-bit Windows needs it:
#
#  1. `setup.exe /S`: Pyrelume.scr in the native system32 and not in syswow64
#     (where the 64-bit settings dialog would never find it), the uninstaller
#     and LICENSE.txt in Program Files (x86)\Pyrelume, the Uninstall key with
#     its values in the 64-bit registry view and not in the 32-bit one.
#  2. The installed Pyrelume.scr, started by its system32 path from the
#     64-bit side (as the settings dialog starts it) with /s, draws bursts
#     (read back from screenshots) and ends with status 0 on a key.
#  3. The screen saver setting (HKCU\Control Panel\Desktop SCRNSAVE.EXE) set
#     to our file in the upper-case short form Windows stores, then the
#     Uninstall key's QuietUninstallString: every file and key is gone, and
#     so is the setting.
#  4. Installed again, the setting pointed at another Pyrelume.scr elsewhere,
#     uninstalled: all gone again, the setting left as it was.
#  5. Installed again and uninstalled while the screen saver runs: the file
#     in use stays, marked for deletion at the next start of Windows, and is
#     gone after a restart (wineboot -r).
#
# Everything runs in a fresh 64-bit prefix (WINEARCH=win64, which needs
# Debian's wine64 beside wine32) on a private Xvfb, both removed at the end;
# on a failure the folder is kept and named, with the logs (and a screenshot
# when nothing was drawn).
# PYRELUME_CHECK_SHOT=FILE.png keeps the picture of the show.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 SETUP_EXE" >&2
    exit 2
fi
setup=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if [ ! -f "$setup" ]; then
    echo "error: $1 not found" >&2
    exit 2
fi
# The version the installer must write: the one in its name.
if ! [[ "$(basename "$setup")" =~ ^Pyrelume-([0-9]+\.[0-9]+\.[0-9]+)-setup\.exe$ ]]; then
    echo "error: $1 is not named Pyrelume-X.Y.Z-setup.exe" >&2
    exit 2
fi
version=${BASH_REMATCH[1]}

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
for tool in wine "$wine64" wineboot wineserver Xvfb xdotool xwd python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "error: $tool is missing (run scripts/release/install-windows-deps.sh)" >&2
        exit 1
    fi
done

started=$(date +%s)
work=$(mktemp -d /tmp/pyrelume-check-setup.XXXXXX)
export WINEPREFIX="$work/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
. "$(dirname "$0")/../windows/wine-prefix.sh"
export WINEDLLOVERRIDES="$wine_dll_overrides"
drive_c="$WINEPREFIX/drive_c"

xvfb=""
failed=1
finish() {
    status=$?
    WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
    WINEPREFIX="$WINEPREFIX" wineserver -w 2>/dev/null || true
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    if [ "$failed" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "check-setup: kept $work (the prefix and the logs)" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
ok() {
    echo "ok: $* [$(($(date +%s) - started)) s]"
}

# --- the display and the prefix ---------------------------------------------

# -br: a black root, so that nothing lit is on the screen but what is drawn.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -br 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# Set up for unattended runs as the tests' prefixes are (wine-prefix.sh).
wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot could not make a 64-bit prefix (see $work/wineboot.log)"
wine_leave_windows_unmanaged "$wine64" >/dev/null 2>&1
wineserver -w
[ -d "$drive_c/windows/syswow64" ] || fail "the prefix has no syswow64: not a 64-bit prefix"
ok "64-bit prefix $WINEPREFIX"

# --- helpers ----------------------------------------------------------------

scr_native="$drive_c/windows/system32/Pyrelume.scr"
scr_wow64="$drive_c/windows/syswow64/Pyrelume.scr"
install_dir="$drive_c/Program Files (x86)/Pyrelume"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pyrelume'
desktop_key='HKCU\Control Panel\Desktop'

# What the registry holds, read from the prefix's files (system.reg for
# HKLM, user.reg for HKCU) once wineserver has ended and written them: one
# Wine program per query would be slow, and a start of Wine while the last
# one winds down now and then fails.
#
# reg_value VIEW KEY [NAME]: prints the value's data (strings as they are,
# DWORDs in decimal) from the 32- or 64-bit registry view; without NAME,
# only whether the key is there. Fails when it is not there.
reg_value() {
    local view=$1 key=$2 file
    case "$key" in
    HKLM\\*) file=system.reg key=${key#HKLM\\} ;;
    HKCU\\*) file=user.reg key=${key#HKCU\\} ;;
    *) fail "reg_value: $key is neither under HKLM nor HKCU" ;;
    esac
    # A 32-bit program's view of HKLM\Software is Software\Wow6432Node.
    if [ "$view" = 32 ] && [ "$file" = system.reg ] && [[ "${key,,}" == software\\* ]]; then
        key="Software\\Wow6432Node\\${key#*\\}"
    fi
    python3 - "$WINEPREFIX/$file" "$key" "${3-}" <<'PY'
import sys

path, want_key, want_name = sys.argv[1], sys.argv[2].lower(), sys.argv[3]

def unquote(text, i, close='"'):
    """The escaped text from text[i] up to the character `close`, and the
    index after that."""
    out = []
    simple = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "e": "\x1b"}
    while i < len(text):
        c = text[i]
        if c == close:
            return "".join(out), i + 1
        if c == "\\" and i + 1 < len(text):
            c = text[i + 1]
            i += 2
            if c == "x":
                digits = ""
                while i < len(text) and len(digits) < 4 and text[i] in "0123456789abcdefABCDEF":
                    digits += text[i]
                    i += 1
                out.append(chr(int(digits, 16)) if digits else "x")
            elif c in "01234567":
                digits = c
                while i < len(text) and len(digits) < 3 and text[i] in "01234567":
                    digits += text[i]
                    i += 1
                out.append(chr(int(digits, 8)))
            else:
                out.append(simple.get(c, c))
            continue
        out.append(c)
        i += 1
    return "".join(out), i

with open(path, encoding="utf-8", errors="replace") as f:
    lines = f.read().split("\n")
in_key = found_key = False
for line in lines:
    if line.startswith("["):
        name, _ = unquote(line, 1, "]")
        in_key = name.lower() == want_key
        found_key = found_key or in_key
        continue
    if not in_key or not want_name or not line.startswith('"'):
        continue
    name, i = unquote(line, 1)
    if name.lower() != want_name.lower() or line[i:i + 1] != "=":
        continue
    data = line[i + 1:]
    if data.startswith('"'):
        print(unquote(data, 1)[0])
    elif data.startswith("dword:"):
        print(int(data[6:], 16))
    else:
        print(data)
    sys.exit(0)
sys.exit(0 if found_key and not want_name else 1)
PY
}
key_exists() {
    reg_value "$1" "$2" >/dev/null
}

run_setup() {
    local status=0
    timeout 300 wine "$setup" /S >"$work/setup.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "setup.exe /S ended with status $status (see $work/setup.log)"
    wineserver -w
}

# Runs the uninstaller as the Uninstall key says to run it quietly. It copies
# itself to %TEMP% and returns at once, while the copy does the work.
start_uninstaller() {
    local quiet exe
    quiet=$(reg_value 64 "$uninstall_key" QuietUninstallString) || fail "no QuietUninstallString"
    [[ "$quiet" =~ ^\"([^\"]+)\"\ /S$ ]] || fail "QuietUninstallString is '$quiet', not '\"...\" /S'"
    exe=${BASH_REMATCH[1]}
    timeout 300 wine "$exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller ($exe /S) did not start (see $work/uninstall.log)"
}

# Counts the pixels of bursts in a screenshot of the whole screen: lit, and
# coloured as neither the blue-white stars nor the white rockets are.
# With a second argument, saves the picture there as a PNG.
burst_pixels() {
    xwd -root -silent | python3 -c '
import struct, sys, zlib
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
header_size, width, height, byte_order, bpp, line = h[0], h[4], h[5], h[7], h[11], h[12]
masks, ncolors = h[14:17], h[19]
if bpp != 32 or masks != (0xFF0000, 0xFF00, 0xFF) or byte_order != 0:
    sys.exit(f"unexpected screen format: {bpp} bits, masks {masks}, byte order {byte_order}")
pixels = data[header_size + 12 * ncolors:]
rows = [pixels[y * line:y * line + 4 * width] for y in range(height)]
flat = b"".join(rows)
count = 0
for b, g, r in zip(flat[0::4], flat[1::4], flat[2::4]):
    if max(r, g, b) < 24:
        continue
    star = b > r and b > g and abs(r - g) <= 8
    white = abs(r - g) <= 6 and abs(g - b) <= 6 and abs(r - b) <= 6
    if not star and not white:
        count += 1
print(count)
if len(sys.argv) > 1:
    raw = b"".join(b"\0" + bytes(x for p in range(width) for x in (row[4*p+2], row[4*p+1], row[4*p])) for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(sys.argv[1], "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
' "$@"
}

# Starts the installed screen saver full screen, by its system32 path and
# from the 64-bit side, as the settings dialog on 64-bit Windows starts it;
# returns once it shows bursts. Sets saver to its process id.
start_saver() {
    local deadline count most=0
    "$wine64" 'C:\windows\system32\Pyrelume.scr' /s >"$work/saver.log" 2>&1 &
    saver=$!
    # The first rocket bursts about 9 s after the start; Wine's start-up
    # and a busy machine add to that.
    deadline=$(($(date +%s) + 90))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        kill -0 "$saver" 2>/dev/null || fail "Pyrelume.scr /s ended before it drew anything (see $work/saver.log)"
        count=$(burst_pixels) || fail "could not read the screen back"
        [ "$count" -le "$most" ] || most=$count
        [ "$count" -lt 200 ] || return 0
        sleep 0.5
    done
    burst_pixels "$work/last-screen.png" >/dev/null || true
    fail "Pyrelume.scr /s drew no bursts within 90 s (at most $most burst pixels; see $work/last-screen.png)"
}

# Ends the screen saver as a user does, with a key, and wants status 0.
end_saver() {
    local deadline status=0
    xdotool key a
    deadline=$(($(date +%s) + 30))
    while kill -0 "$saver" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ]; do
        sleep 0.2
    done
    kill -0 "$saver" 2>/dev/null && fail "Pyrelume.scr /s did not end within 30 s of a key press"
    wait "$saver" || status=$?
    [ "$status" -eq 0 ] || fail "Pyrelume.scr /s ended with status $status after a key press (see $work/saver.log)"
}

check_installed() {
    [ -f "$scr_native" ] || fail "Pyrelume.scr is not in the native system32 (drive_c/windows/system32)"
    [ "$(head -c 2 "$scr_native")" = MZ ] || fail "system32/Pyrelume.scr is not a Windows program"
    [ ! -e "$scr_wow64" ] || fail "Pyrelume.scr went to syswow64: file-system redirection was not turned off"
    [ -f "$install_dir/uninstall.exe" ] || fail "no uninstaller in $install_dir"
    [ -f "$install_dir/LICENSE.txt" ] || fail "no LICENSE.txt in $install_dir"
    key_exists 64 "$uninstall_key" || fail "no Uninstall key in the 64-bit registry view"
    ! key_exists 32 "$uninstall_key" || fail "the Uninstall key is in the 32-bit view (Wow6432Node)"

    local name want got size
    local -A want_values=(
        [DisplayName]="Pyrelume $version"
        [DisplayVersion]="$version"
        [Publisher]="The Pyrelume authors"
        [DisplayIcon]='C:\Program Files (x86)\Pyrelume\uninstall.exe,0'
        [UninstallString]='"C:\Program Files (x86)\Pyrelume\uninstall.exe"'
        [QuietUninstallString]='"C:\Program Files (x86)\Pyrelume\uninstall.exe" /S'
        [NoModify]=1
        [NoRepair]=1
    )
    for name in "${!want_values[@]}"; do
        want=${want_values[$name]}
        got=$(reg_value 64 "$uninstall_key" "$name") || fail "the Uninstall key has no $name"
        [ "$got" = "$want" ] || fail "the Uninstall key's $name is '$got', not '$want'"
    done
    got=$(reg_value 64 "$uninstall_key" URLInfoAbout) || fail "the Uninstall key has no URLInfoAbout"
    [[ "$got" =~ ^https?://[^\ ]+$ ]] || fail "URLInfoAbout is '$got', not a web address"
    # In KB: the files it wrote, give or take the rounding.
    got=$(reg_value 64 "$uninstall_key" EstimatedSize) || fail "the Uninstall key has no EstimatedSize"
    size=$(($(stat -c %s "$scr_native" "$install_dir/uninstall.exe" "$install_dir/LICENSE.txt" | paste -sd+)))
    ((got >= size / 1024 - 3 && got <= size / 1024 + 3)) ||
        fail "EstimatedSize is $got KB, but the files it installed take $((size / 1024)) KB"
}

check_removed() {
    [ ! -e "$scr_native" ] || fail "the uninstaller left system32/Pyrelume.scr"
    [ ! -e "$scr_wow64" ] || fail "syswow64/Pyrelume.scr appeared"
    [ ! -e "$install_dir" ] || fail "the uninstaller left $install_dir: $(ls -A "$install_dir" | tr '\n' ' ')"
    ! key_exists 64 "$uninstall_key" || fail "the uninstaller left the Uninstall key (64-bit view)"
    ! key_exists 32 "$uninstall_key" || fail "an Uninstall key is in the 32-bit view (Wow6432Node)"
}

# The short form of our file's path, as Windows gives it, in upper case.
short_scr_path() {
    "$wine64" cmd /c 'for %I in (C:\windows\system32\Pyrelume.scr) do @echo %~sI' | tr -d '\r' | tr '[:lower:]' '[:upper:]'
}

set_screen_saver() {
    "$wine64" reg add "$desktop_key" /v SCRNSAVE.EXE /t REG_SZ /d "$1" /f >"$work/reg-add.log" 2>&1 ||
        fail "could not set SCRNSAVE.EXE (see $work/reg-add.log)"
    wineserver -w
    [ "$(reg_value 64 "$desktop_key" SCRNSAVE.EXE)" = "$1" ] || fail "SCRNSAVE.EXE did not take the value '$1'"
}

# --- 1 and 2: install, and run what was installed ---------------------------

run_setup
check_installed
ok "setup.exe /S: system32/Pyrelume.scr (not syswow64), Program Files (x86)/Pyrelume, the Uninstall key in the 64-bit view with DisplayVersion $version"

start_saver
[ -z "${PYRELUME_CHECK_SHOT:-}" ] || burst_pixels "$PYRELUME_CHECK_SHOT" >/dev/null
end_saver
ok "the installed Pyrelume.scr /s drew bursts and ended with status 0 on a key"
wineserver -w

# --- 3: uninstall, with the screen saver setting on our file ----------------

short=$(short_scr_path)
[[ "$short" =~ ^C:\\.*\.SCR$ ]] || fail "could not get the short path of Pyrelume.scr (got '$short')"
set_screen_saver "$short"
start_uninstaller
wineserver -w
check_removed
if got=$(reg_value 64 "$desktop_key" SCRNSAVE.EXE); then
    fail "the uninstaller left SCRNSAVE.EXE = '$got', which named the file it removed"
fi
ok "uninstall /S: every file and key gone; SCRNSAVE.EXE = $short cleared"

# --- 4: again, with the setting on another screen saver ---------------------

run_setup
check_installed
other='C:\USERS\PUBLIC\PYRELUME.SCR'
set_screen_saver "$other"
start_uninstaller
wineserver -w
check_removed
got=$(reg_value 64 "$desktop_key" SCRNSAVE.EXE) || fail "the uninstaller removed SCRNSAVE.EXE, which named another file ($other)"
[ "$got" = "$other" ] || fail "the uninstaller changed SCRNSAVE.EXE from '$other' to '$got'"
ok "installed again; uninstall /S left SCRNSAVE.EXE = $other alone"

# --- 5: uninstall while the screen saver runs --------------------------------

run_setup
check_installed
start_saver
start_uninstaller
# The uninstaller's last step removes its folder; wineserver -w cannot tell
# us when that is, since the screen saver keeps Wine running.
deadline=$(($(date +%s) + 120))
while [ -e "$install_dir" ] && [ "$(date +%s)" -lt "$deadline" ]; do
    sleep 0.5
done
[ ! -e "$install_dir" ] || fail "the uninstaller, run while the screen saver ran, did not finish within 120 s"
end_saver
wineserver -w
[ -e "$scr_native" ] || fail "the screen saver in use was deleted: this Wine does not keep running files like Windows"
grep -qF '\\??\\C:\\windows\\system32\\Pyrelume.scr' "$WINEPREFIX/system.reg" ||
    fail "the uninstaller did not mark the Pyrelume.scr in use for deletion at the next start"
wineboot -r >/dev/null 2>&1
wineserver -w
[ ! -e "$scr_native" ] || fail "Pyrelume.scr is still there after a restart"
check_removed
ok "uninstall /S while it ran: Pyrelume.scr marked for deletion, gone after a restart"

failed=0
echo "check-setup: $(basename "$setup") passed in $(($(date +%s) - started)) s"
