#!/bin/sh
# Installs the Debian/Ubuntu packages the build and the tests need, when any is missing;
# with --release, also what `make release` packs with; with --package-checks, what CI
# checks the Debian package with.
set -e
packages="build-essential cmake pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev libegl-dev
libgl1-mesa-dri libegl-mesa0 libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libfftw3-dev ffmpeg
parallel"
case "$1" in
--release) packages="$packages dpkg-dev file zip" ;;
--package-checks) packages="$packages lintian man-db desktop-file-utils file" ;;
esac

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
