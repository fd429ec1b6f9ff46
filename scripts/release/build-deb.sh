#!/usr/bin/env bash
# Builds the Debian package of a release: configures and builds the Linux
# program in BUILD_DIR with Debian's build flags, stages it with its man page,
# desktop entry, copyright and changelogs, and writes
# OUT_DIR/pyrelume_<version>-1_<arch>.deb, then holds it to lintian.
#
# Debian's own low-level tools do the packaging (dpkg-shlibdeps for Depends,
# dpkg-gencontrol for the control file, dpkg-deb for the archive): the
# program is built by CMake, not by a debian/rules, so debhelper would only
# add a source-package layout around steps this script states in a few lines.
#
# The same commit and SOURCE_DATE_EPOCH give the same bytes in any folder:
# file times are clamped to SOURCE_DATE_EPOCH (the last commit's time unless
# set), owners are root, modes are set explicitly, gzip leaves out names and
# times, and dpkg-buildflags' -ffile-prefix-map keeps the checkout's path out
# of the binary.
#
# Usage: scripts/release/build-deb.sh BUILD_DIR OUT_DIR
# Environment: SOURCE_DATE_EPOCH, PYRELUME_HOMEPAGE (passed on to CMake),
# DEB_BUILD_OPTIONS (nostrip is honoured), DEB_BUILD_MAINT_OPTIONS.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi

fail() {
    echo "build-deb: error: $*" >&2
    exit 1
}

for tool in cmake dpkg-buildflags dpkg-shlibdeps dpkg-gencontrol dpkg-deb strip lintian; do
    command -v "$tool" >/dev/null 2>&1 ||
        fail "$tool is missing; scripts/release/install-deps.sh installs what releases need"
done

source_root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1" "$2"
build=$(cd "$1" && pwd)
out=$(cd "$2" && pwd)

# Everything below runs from the source root: dpkg-buildflags maps the current
# folder to "." in -ffile-prefix-map, and that is what keeps the checkout's
# path out of the binary and its build id.
cd "$source_root"
umask 022
export LC_ALL=C TZ=UTC
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        fail "SOURCE_DATE_EPOCH is unset and $source_root is not a git checkout"
fi
export SOURCE_DATE_EPOCH
package=pyrelume
revision=1

# --- Build ------------------------------------------------------------------

export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cflags="$(dpkg-buildflags --get CFLAGS) $cppflags"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
ldflags=$(dpkg-buildflags --get LDFLAGS)
case "$build/" in
"$source_root"/*) ;;
*)
    # A build folder outside the checkout holds generated sources whose
    # path the source root's mapping does not cover.
    cflags="$cflags -ffile-prefix-map=$build=build"
    cxxflags="$cxxflags -ffile-prefix-map=$build=build"
    ;;
esac

configure=(cmake -S "$source_root" -B "$build"
    -DCMAKE_BUILD_TYPE=None
    -DBUILD_TESTING=OFF
    -DPYRELUME_BUILD_BENCHMARKS=OFF
    -DCMAKE_INSTALL_PREFIX=/usr
    "-DCMAKE_C_FLAGS=$cflags"
    "-DCMAKE_CXX_FLAGS=$cxxflags"
    "-DCMAKE_EXE_LINKER_FLAGS=$ldflags")
if [ -n "${PYRELUME_HOMEPAGE:-}" ]; then
    configure+=("-DPYRELUME_HOMEPAGE=$PYRELUME_HOMEPAGE")
fi
"${configure[@]}" >/dev/null
cmake --build "$build" --target pyrelume --parallel 2

# The two facts a release takes from its build; read, not sourced, so that
# nothing in the file is run.
release_env="$build/release.env"
version=$(sed -n 's/^PYRELUME_VERSION=//p' "$release_env")
homepage=$(sed -n 's/^PYRELUME_HOMEPAGE=//p' "$release_env")
[ -n "$version" ] || fail "no PYRELUME_VERSION in $release_env"
[ -n "$homepage" ] || fail "no PYRELUME_HOMEPAGE in $release_env"
reported=$("$build/pyrelume" --version)
[ "$reported" = "pyrelume $version" ] ||
    fail "the built program says '$reported', the build's release.env says $version"

# --- Sources of the package -------------------------------------------------

debian_src="$source_root/packaging/debian"

# The Expat text in the copyright file must be the licence the source carries.
expat_in_copyright=$(awk 'prev == "" && $0 == "License: Expat" { on = 1; prev = $0; next }
                          on && !/^ / { on = 0 }
                          on { print }
                          { prev = $0 }' "$debian_src/copyright" | sed 's/^ //; s/^\.$//')
licence_text=$(sed '1,/^Copyright/d' LICENSE | sed '/./,$!d')
[ "$expat_in_copyright" = "$licence_text" ] ||
    fail "the Expat text in packaging/debian/copyright differs from LICENSE"

maintainer=$(sed -n 's/^Maintainer: //p' "$debian_src/control")
[ -n "$maintainer" ] || fail "no Maintainer in packaging/debian/control"
changelog_date=$(date -u -R -d "@$SOURCE_DATE_EPOCH")
man_date=$(date -u +%Y-%m-%d -d "@$SOURCE_DATE_EPOCH")

# A value as sed's replacement text: & and the delimiter are literal.
as_replacement() {
    printf '%s' "$1" | sed 's/[\\&|]/\\&/g'
}

# Fills in the facts that are written once elsewhere: fill DATE FILE.
fill() {
    sed -e "s|@VERSION@|$(as_replacement "$version")|g" \
        -e "s|@REVISION@|$revision|g" \
        -e "s|@HOMEPAGE@|$(as_replacement "$homepage")|g" \
        -e "s|@MAINTAINER@|$(as_replacement "$maintainer")|g" \
        -e "s|@DATE@|$1|g" "$2"
}

# dpkg-shlibdeps and dpkg-gencontrol expect a source folder with debian/ in
# it and the package staged under debian/<package>/.
work="$build/deb"
rm -rf "$work"
mkdir -p "$work/debian"
root="$work/debian/$package"
install -m 0644 "$debian_src/control" "$work/debian/control"
fill "$changelog_date" "$debian_src/changelog.in" >"$work/debian/changelog"

# --- Staging ----------------------------------------------------------------

# The program and XScreenSaver's settings file, by the project's own install
# rules, as `cmake --install` puts them on any system.
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
hack="$root/usr/libexec/xscreensaver/$package"
[ -x "$hack" ] || fail "cmake --install did not put the program at ${hack#"$root"}"
case " ${DEB_BUILD_OPTIONS:-} " in
*" nostrip "*) ;;
*) strip --remove-section=.comment --remove-section=.note "$hack" ;; # as dh_strip does
esac

doc="$root/usr/share/doc/$package"
install -d -m 0755 "$root/usr/share/applications/screensavers" "$root/usr/share/man/man6" \
    "$doc" "$root/usr/share/lintian/overrides"
install -m 0644 "$debian_src/pyrelume.desktop" "$root/usr/share/applications/screensavers/"
fill "$man_date" "$debian_src/pyrelume.6" | gzip -9n >"$work/pyrelume.6.gz"
install -m 0644 "$work/pyrelume.6.gz" "$root/usr/share/man/man6/"
fill "$changelog_date" "$debian_src/copyright" >"$work/copyright"
install -m 0644 "$work/copyright" "$doc/"
gzip -9n <"$work/debian/changelog" >"$work/changelog.Debian.gz"
gzip -9n <CHANGELOG.md >"$work/changelog.gz"
install -m 0644 "$work/changelog.Debian.gz" "$work/changelog.gz" "$doc/"
install -m 0644 "$debian_src/pyrelume.lintian-overrides" "$root/usr/share/lintian/overrides/$package"

# Directories made by cmake --install follow the umask; state their mode.
find "$root" -type d -exec chmod 0755 {} +

# The package holds exactly these files: a new install rule must be meant.
expected="./usr/libexec/xscreensaver/pyrelume
./usr/share/applications/screensavers/pyrelume.desktop
./usr/share/doc/pyrelume/changelog.Debian.gz
./usr/share/doc/pyrelume/changelog.gz
./usr/share/doc/pyrelume/copyright
./usr/share/lintian/overrides/pyrelume
./usr/share/man/man6/pyrelume.6.gz
./usr/share/xscreensaver/config/pyrelume.xml"
staged=$(cd "$root" && find . ! -type d | sort)
if [ "$staged" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$staged") >&2 || true
    fail "the staged files differ from the package's list (- expected, + staged)"
fi

# --- Control files and the archive ------------------------------------------

install -d -m 0755 "$root/DEBIAN"
(cd "$work" && dpkg-shlibdeps -T"debian/$package.substvars" "${hack#"$work"/}")
(cd "$work" && dpkg-gencontrol -p"$package" -P"debian/$package" \
    -T"debian/$package.substvars" -DHomepage="$homepage")
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

# dpkg-deb clamps newer times to SOURCE_DATE_EPOCH; set them all, so older
# ones (a file copied with its time kept) come out the same too.
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

arch=$(dpkg --print-architecture)
deb="$out/${package}_${version}-${revision}_${arch}.deb"
# One compressor thread: xz's multi-threaded format differs from its
# single-threaded one, and the count would follow the machine's cores.
dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$root" "$deb" >/dev/null
echo "built $deb"

# --- lintian ----------------------------------------------------------------

# Overridden tags are shown (as O:, with the override's reason) so that the
# log says what was let through; --fail-on counts them as what they would
# have been, so warnings are caught by their W: lines instead.
lintian_out="$work/lintian.txt"
lintian_status=0
lintian --fail-on error --display-info --show-overrides "$deb" >"$lintian_out" 2>&1 ||
    lintian_status=$?
sed 's/^/lintian: /' "$lintian_out"
if [ "$lintian_status" -ne 0 ] || grep -q '^[EW]: ' "$lintian_out"; then
    # Nothing that failed may be left in OUT_DIR to be picked up as a release.
    rm -f "$deb"
    fail "lintian reports errors or warnings; removed $deb"
fi
