#!/usr/bin/env bash
# build-windows.sh WINDOWS_BUILD_DIR OUT_DIR
#
# Makes the Windows files of a release from a finished `make windows`:
#   OUT_DIR/Pyrelume-<version>-win32.zip   Pyrelume.scr, LICENSE.txt, README.txt
#   OUT_DIR/Pyrelume-<version>-setup.exe   the NSIS installer
#                                          (packaging/windows/pyrelume.nsi)
# The version and the home page come from WINDOWS_BUILD_DIR/release.env,
# which CMake writes from the project's one version; the .scr must carry the
# same version in its version resource, or it is a leftover of another build.
#
# The same sources give the same bytes wherever and whenever they are built:
# every time stored is SOURCE_DATE_EPOCH (the last commit's time unless set),
# zip entries are sorted and hold no owner or extra times, and the staging
# folder's name reaches neither file. Needs zip and makensis
# (scripts/release/install-windows-deps.sh installs them).
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 WINDOWS_BUILD_DIR OUT_DIR" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

for tool in zip makensis python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "error: $tool is missing (run scripts/release/install-windows-deps.sh)" >&2
        exit 1
    fi
done

env_file="$build/release.env"
scr="$build/Pyrelume.scr"
if [ ! -f "$env_file" ] || [ ! -f "$scr" ]; then
    echo "error: no $scr or $env_file: run 'make windows' first" >&2
    exit 1
fi
# Read, not sourced: only these two settings, whatever else the file holds.
version=$(sed -n 's/^PYRELUME_VERSION=//p' "$env_file")
homepage=$(sed -n 's/^PYRELUME_HOMEPAGE=//p' "$env_file")
if ! [[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "error: $env_file gives the version '$version', not X.Y.Z" >&2
    exit 1
fi
if ! [[ "$homepage" =~ ^https?://[^\ \"]+$ ]]; then
    echo "error: $env_file gives the home page '$homepage', not an http(s) address" >&2
    exit 1
fi
# The version resource holds "X.Y.Z.0" in UTF-16.
if ! python3 -c 'import sys; sys.exit(sys.argv[2].encode("utf-16-le") not in open(sys.argv[1], "rb").read())' \
        "$scr" "$version.0"; then
    echo "error: $scr does not carry version $version in its version resource: rebuild it ('make windows')" >&2
    exit 1
fi

# The GLFW named in the notices is the one the .scr was linked with: the
# version of the GLFW package that the Windows build found.
glfw_dir=$(sed -n 's/^glfw3_DIR:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
glfw_version=$(sed -n 's/^set(PACKAGE_VERSION "\([0-9.]*\)")$/\1/p' "$glfw_dir/glfw3ConfigVersion.cmake" 2>/dev/null || true)
if ! [[ "$glfw_version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "error: cannot tell the version of the GLFW in '$glfw_dir' that $scr is linked with" >&2
    exit 1
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
fi
if ! [[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]]; then
    echo "error: SOURCE_DATE_EPOCH is '$SOURCE_DATE_EPOCH', not a number of seconds" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# LICENSE.txt: our licence, then the notices of the code of others that is
# linked into the .scr, as THIRD_PARTY.md gives them. README.txt: the text in
# packaging/windows with the version and home page filled in. Both with
# Windows line ends; LICENSE.txt with a UTF-8 byte order mark, since it holds
# a name that is not ASCII and both Notepad and the installer's licence page
# read a file without one in the system's code page.
python3 - "$root" "$stage" "$version" "$homepage" "$glfw_version" <<'EOF'
import re
import sys

root, stage, version, homepage, glfw_version = sys.argv[1:]

def read(path):
    with open(f"{root}/{path}", encoding="utf-8") as f:
        return f.read()

def write(name, text, bom):
    if "\r" in text:
        sys.exit(f"error: {name}: its sources already have carriage returns")
    with open(f"{stage}/{name}", "w", encoding="utf-8-sig" if bom else "utf-8",
              newline="\r\n") as f:
        f.write(text)

# THIRD_PARTY.md's sections, by their "## " title.
sections = {}
for part in re.split(r"^## ", read("THIRD_PARTY.md"), flags=re.M)[1:]:
    title, _, body = part.partition("\n")
    sections[title.strip()] = body.strip("\n")

def plain(markdown):
    lines = [line for line in markdown.split("\n") if not line.startswith("```")]
    return "\n".join(lines).replace("`", "")

# What Pyrelume.scr is linked with (stb_image is only in the Linux build).
linked = [("GLFW", f"GLFW {glfw_version} (zlib licence)"),
          ("MinGW-w64 runtime", "MinGW-w64 runtime, winpthreads, gdtoa")]
text = read("LICENSE").rstrip("\n") + "\n\n\n"
heading = "Third-party software in Pyrelume.scr"
text += heading + "\n" + "=" * len(heading) + "\n\n"
text += ("Pyrelume.scr also holds code of others, linked into it, each under its\n"
         "own licence, whose notices follow. The GCC runtime libraries linked in\n"
         "(libgcc, libstdc++) are under the GPL 3 with the GCC Runtime Library\n"
         "Exception, which asks for no notice.\n")
for key, title in linked:
    if key not in sections:
        sys.exit(f"error: THIRD_PARTY.md has no section '## {key}'")
    text += "\n\n" + title + "\n" + "-" * len(title) + "\n\n" + plain(sections[key]) + "\n"
write("LICENSE.txt", text, bom=True)

readme = read("packaging/windows/README.txt")
readme = readme.replace("@PYRELUME_VERSION@", version).replace("@PYRELUME_HOMEPAGE@", homepage)
if "@" in readme or not readme.isascii():
    sys.exit("error: packaging/windows/README.txt: an unknown @...@ or a character that is not ASCII")
write("README.txt", readme, bom=False)
EOF
cp "$scr" "$stage/Pyrelume.scr"

files=(LICENSE.txt Pyrelume.scr README.txt)
# zip stores the mode and the (local) time of each file, NSIS each file's time.
chmod 0644 "${files[@]/#/$stage/}"
touch -d "@$SOURCE_DATE_EPOCH" "${files[@]/#/$stage/}"

zip_name="Pyrelume-$version-win32.zip"
setup_name="Pyrelume-$version-setup.exe"
rm -f "$out/$zip_name" "$out/$setup_name"

# -X: no owner ids or extra time fields; -D: no folder entries; entries in
# the order given, which is sorted.
mapfile -t sorted < <(printf '%s\n' "${files[@]}" | LC_ALL=C sort)
(cd "$stage" && TZ=UTC zip -X -D -9 -q "$stage/$zip_name" "${sorted[@]}")
mv "$stage/$zip_name" "$out/$zip_name"

# -WX: a warning is a fault in the script. -NOCD: the script's own folder is
# not needed, every path is given.
makensis -V2 -WX -NOCD \
    "-DVERSION=$version" \
    "-DHOMEPAGE=$homepage" \
    "-DSCR=$stage/Pyrelume.scr" \
    "-DLICENSE=$stage/LICENSE.txt" \
    "-DOUTFILE=$stage/$setup_name" \
    "$root/packaging/windows/pyrelume.nsi"
mv "$stage/$setup_name" "$out/$setup_name"

(cd "$out" && for f in "$zip_name" "$setup_name"; do
    printf '%s  %s bytes  sha256 %s\n' "$f" "$(stat -c %s "$f")" "$(sha256sum "$f" | cut -d' ' -f1)"
done)
