#!/bin/sh
# Prepares a Debian/Ubuntu machine for the Windows build: the mingw-w64 compilers and the
# zlib and libpng sources (from the distribution's own source packages), which the build
# compiles for Windows since no mingw build of them is packaged.
#   tools/bootstrap-windows.sh [SOURCE_DIR]      compilers and sources (default build/windows-deps)
#   tools/bootstrap-windows.sh --wine [DIR]      the same, plus wine64 and Xvfb for the tests
set -e
with_wine=0
if [ "$1" = "--wine" ]; then with_wine=1; shift; fi
source_dir=${1:-build/windows-deps}

packages="cmake make dpkg-dev g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686"
[ "$with_wine" -eq 1 ] && packages="$packages wine64 xvfb xauth xdotool"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

# Source packages need deb-src entries; add them beside the binary ones if there are none.
have_sources() { ls -d "$source_dir"/zlib-*/ "$source_dir"/libpng1.6-*/ >/dev/null 2>&1; }
if ! have_sources; then
    if ! grep -rqs '^\(Types: .*\)\?deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        list=/etc/apt/sources.list.d/kelp-deb-src
        if [ -f /etc/apt/sources.list.d/debian.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee $list.sources >/dev/null
        elif [ -f /etc/apt/sources.list.d/ubuntu.sources ]; then
            sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/ubuntu.sources | $sudo tee $list.sources >/dev/null
        else
            sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee $list.list >/dev/null
        fi
        $sudo apt-get update -qq
    fi
    # The release's own versions: security mirrors do not always carry the sources.
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$source_dir"
    (cd "$source_dir" && apt-get source -qq --download-only "zlib/$codename" "libpng1.6/$codename" 2>/dev/null &&
        for dsc in *.dsc; do dpkg-source -q --no-check -x "$dsc"; done >/dev/null)
fi
have_sources || { echo "bootstrap-windows: the zlib and libpng sources are missing in $source_dir" >&2; exit 1; }
