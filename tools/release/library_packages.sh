#!/bin/bash
# The player's two Debian packages, from the Linux build in BUILD_DIR into OUT_DIR (make_release.sh
# calls it):
#   libkelpplay1_VERSION_ARCH.deb     the shared library
#   libkelpplay-dev_VERSION_ARCH.deb  the headers, the static library, the .so link, kelpplay.pc,
#                                     the CMake package, the API page and the examples
# Each holds its component of `cmake --install` under /usr and the control files that
# tools/release/debian/ gives: libkelpplay1 its symbols file (checked against the library's
# exports: a function added to kelpplay.h needs a line there, with the version it came in),
# its shlibs and the ldconfig trigger.
#   library_packages.sh BUILD_DIR OUT_DIR [TIMESTAMP]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$1 out=$2 stamp=${3:-${SOURCE_DATE_EPOCH:-$(date +%s)}}
texts=$PWD/tools/release/debian
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# install_component PACKAGE: its files under $stage/PACKAGE/usr, as Debian's tools leave them:
# no file executable, the libraries stripped as dh_strip strips them.
install_component() {
    local root=$stage/$1
    DESTDIR=$root cmake --install "$build" --prefix /usr --component "$1" >/dev/null
    find "$root" -type d -exec chmod 0755 {} +
    find "$root" -type f -exec chmod 0644 {} +
    find "$root" -type f -name '*.so.*' -exec strip --strip-unneeded --remove-section=.comment \
        --remove-section=.note {} +
    find "$root" -type f -name '*.a' -exec strip --strip-debug --remove-section=.comment \
        --remove-section=.note --enable-deterministic-archives {} +
    mkdir "$root/DEBIAN"
}

# control PACKAGE DEPENDS: DEBIAN/control from the package's text.
control() {
    local root=$stage/$1
    local size
    size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
    sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$2/" \
        "$texts/$1.control" >"$root/DEBIAN/control"
}

# pack PACKAGE: the .deb, with the files' checksums, every file dated to the commit.
pack() {
    local root=$stage/$1
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
    chmod 0644 "$root/DEBIAN"/*
    find "$root" -exec touch -h -d "@$stamp" {} +
    SOURCE_DATE_EPOCH=$stamp dpkg-deb --root-owner-group -Zxz --build "$root" \
        "$out/${1}_${version}_$arch.deb" >/dev/null
}

install_component libkelpplay1
library=$(find "$stage/libkelpplay1/usr/$libdir" -name 'libkelpplay.so.*.*')
# dpkg-shlibdeps and dpkg-gensymbols read the package's settings from a debian/control.
mkdir -p "$stage/debian"
touch "$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O "$library" | sed -n 's/^shlibs:Depends=//p')
(cd "$stage" && dpkg-gensymbols -plibkelpplay1 -v"$version" -I"$texts/libkelpplay1.symbols" \
    -P"$stage/libkelpplay1" -e"$library" -c4 -q)
soversion=$(readelf -d "$library" | sed -n 's/.*SONAME.*libkelpplay\.so\.\([0-9]*\)\]/\1/p')
echo "libkelpplay $soversion libkelpplay1 (>= $version)" >"$stage/libkelpplay1/DEBIAN/shlibs"
cp "$texts/libkelpplay1.triggers" "$stage/libkelpplay1/DEBIAN/triggers"
control libkelpplay1 "$depends"
pack libkelpplay1

install_component libkelpplay-dev
control libkelpplay-dev ""
pack libkelpplay-dev
