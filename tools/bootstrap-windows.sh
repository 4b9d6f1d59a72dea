#!/bin/sh
# Prepares a Debian/Ubuntu machine for the Windows build: the mingw-w64 compilers and the
# zlib and libpng sources (from the distribution's own source packages), which the build
# compiles for Windows since no mingw build of them is packaged.
#   tools/bootstrap-windows.sh [SOURCE_DIR]      compilers and sources (default build/windows-deps)
#   tools/bootstrap-windows.sh --wine [DIR]      the same, plus wine and Xvfb for the tests:
#                                                32-bit wine (Debian's i386 architecture) and
#                                                the 32-bit Mesa it draws with, and wine64 for
#                                                kernels that run no 32-bit programs (there
#                                                32-bit wine goes through the emulator that
#                                                .ci/qemu-i386.sh brings)
set -e
with_wine=0
if [ "$1" = "--wine" ]; then with_wine=1; shift; fi
source_dir=${1:-build/windows-deps}

packages="cmake make dpkg-dev g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686"
[ "$with_wine" -eq 1 ] && packages="$packages wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 wine64 xvfb xauth xdotool unzip"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    case "$missing" in *:i386*) $sudo dpkg --add-architecture i386 ;; esac
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

have_sources() { ls -d "$source_dir"/zlib-*/ "$source_dir"/libpng1.6-*/ >/dev/null 2>&1; }

# The source packages come through a private apt setup: the machine's own archives as deb-src
# entries, with their lists in a temporary folder. The machine's apt configuration and lists
# stay as they are.
fetch_sources() {
    apt_dir=$(mktemp -d)
    trap 'rm -rf "$apt_dir"' EXIT
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    for file in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$file" ]; then
            sed 's/^Types:.*/Types: deb-src/' "$file" >"$apt_dir/sources.list.d/${file##*/}"
        fi
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        sed -n 's/^deb\(-src\)\{0,1\}[[:space:]]/deb-src /p' | sort -u >"$apt_dir/sources.list"
    # Downloads into the private folder need no sandbox user.
    set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root
    apt-get "$@" update -qq
    # The release's own versions: security mirrors do not always carry the sources.
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$source_dir"
    (cd "$source_dir" && apt-get "$@" source -qq --download-only "zlib/$codename" "libpng1.6/$codename" &&
        for dsc in *.dsc; do dpkg-source -q --no-check -x "$dsc"; done >/dev/null)
}
have_sources || fetch_sources
have_sources || { echo "bootstrap-windows: the zlib and libpng sources are missing in $source_dir" >&2; exit 1; }
