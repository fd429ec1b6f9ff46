#!/usr/bin/env bash
# make-release.sh: builds every file of a release into dist/ from the
# committed tree: the Windows installer and zip, the Debian package, the
# source archive, and their SHA256SUMS.
#
# Every archive is stamped with the last commit's time (SOURCE_DATE_EPOCH),
# so two runs on the same commit give the same bytes wherever the clone is.
# PYRELUME_HOMEPAGE, when set, is passed to both builds (the About button,
# the package's and the installer's links).
set -euo pipefail
cd "$(dirname "$0")/../.."

dist=dist
linux_build=build-release
# Read, not sourced, like every file of facts here.
windows_build=$(sed -n 's/^WINDOWS_BUILD=//p' scripts/windows/build.env)
[ -n "$windows_build" ] || { echo "error: no WINDOWS_BUILD in scripts/windows/build.env" >&2; exit 1; }

# The source archive is made from the commit; a tree with changes nobody
# committed would ship binaries that no archive can rebuild.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
    echo "error: the work tree has uncommitted changes; commit or stash them first" >&2
    git status --short --untracked-files=no >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH

scripts/release/install-deps.sh
scripts/release/install-windows-deps.sh
rm -rf "$dist"
mkdir -p "$dist"

scripts/release/build-deb.sh "$linux_build" "$dist"
# Read, not sourced: a home page may hold characters the shell would act on.
version=$(sed -n 's/^PYRELUME_VERSION=//p' "$linux_build/release.env")

make --no-print-directory windows
scripts/release/build-windows.sh "$windows_build" "$dist"

# git archive stamps every entry with the commit's time; gzip -n leaves out
# the archive's own name and time.
git archive --format=tar --prefix="pyrelume-$version/" "$commit" |
    gzip -9n >"$dist/pyrelume-$version.tar.gz"

(cd "$dist" && sha256sum -- * >SHA256SUMS)

echo "Release $version in $dist/:"
(cd "$dist" && for f in *; do
    printf '  %-36s %10s bytes\n' "$f" "$(stat -c %s "$f")"
done)
