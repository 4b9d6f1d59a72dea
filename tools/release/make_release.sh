#!/bin/bash
# make release: dist/ with what ships, from the Linux build in BUILD_DIR and the 32-bit
# Windows build in WINDOWS_DIR (the Makefile builds both first):
#   kelpfinder-VERSION-win32.zip              the executable, kelpfinder.nfo and file_id.diz
#   kelpfinder_VERSION_ARCH.deb               the Debian package of the programs (cpack)
#   libkelpplay1_VERSION_ARCH.deb             the player's shared library, and
#   libkelpplay-dev_VERSION_ARCH.deb          what programs build against it with
#                                             (library_packages.sh)
#   kelpfinder-VERSION-linux-MACHINE.tar.gz   `cmake --install` into a prefix: all of them
#   kelpfinder-VERSION-src.tar.gz             the sources of the commit (git archive)
#   kelpfinder-VERSION-1080p60.mp4            with VIDEO=1: one full pass of the show
#   SHA256SUMS                                over all of them
# Files in the archives carry the commit's time and no owner, so a release of the same
# commit is the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/release}
windows=${WINDOWS_DIR:-build/windows-i686}
dist=$PWD/dist
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "make_release: no configured build in $build" >&2; exit 1; }
if git rev-parse --verify -q HEAD >/dev/null; then
    stamp=$(git log -1 --format=%ct)
else
    stamp=${SOURCE_DATE_EPOCH:-$(date +%s)}
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
rm -rf "$dist"
mkdir -p "$dist"

echo "== win32 zip"
# The texts with Windows line ends, as Notepad and DOS viewers want them.
mkdir "$stage/win32"
cp "$windows/kelpfinder.exe" "$stage/win32/"
for text in kelpfinder.nfo file_id.diz; do
    sed -e "s/@VERSION@/$version/" -e 's/$/\r/' "tools/release/$text" >"$stage/win32/$text"
done
touch -d "@$stamp" "$stage/win32"/*
(cd "$stage/win32" && TZ=UTC zip -q -X -9 "$dist/kelpfinder-$version-win32.zip" kelpfinder.exe kelpfinder.nfo file_id.diz)

echo "== Debian package"
(cd "$build" && cpack -G DEB -B "$stage/deb" >/dev/null)
mv "$stage/deb"/*.deb "$dist/"

echo "== the player's Debian packages"
tools/release/library_packages.sh "$build" "$dist" "$stamp"

echo "== binary tarball"
tree=kelpfinder-$version-linux-$(uname -m)
cmake --install "$build" --strip --prefix "$stage/$tree" >/dev/null
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" -cf - "$tree" |
    gzip -9 -n >"$dist/$tree.tar.gz"

echo "== source tarball"
if git rev-parse --verify -q HEAD >/dev/null; then
    git archive --format=tar --prefix="kelpfinder-$version/" HEAD | gzip -9 -n >"$dist/kelpfinder-$version-src.tar.gz"
else
    echo "not a git checkout: no source tarball"
fi

if [ "${VIDEO:-0}" = 1 ]; then
    echo "== 1920x1080 60 fps capture"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/kelpfinder" \
        --capture "$dist/kelpfinder-$version-1080p60.mp4" --size 1920x1080 --fps 60
fi

(cd "$dist" && sha256sum -- * >SHA256SUMS)
ls -l "$dist"
