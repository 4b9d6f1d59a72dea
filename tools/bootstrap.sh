#!/bin/sh
# Installs the Debian/Ubuntu packages the build and the tests need, when any is missing;
# with --release, also what `make release` packs with; with --package-checks, what CI
# checks the Debian package with; with --web, the browser build's compiler; with --web-test,
# what the browser test runs in (it then installs its npm packages, pinned by their lock file);
# with --live-sound-test, the sound server, its recorder, the virtual display and the load
# that the live-sound test plays the show through.
set -e
packages="build-essential cmake pkg-config libsdl2-dev libgl-dev libglu1-mesa-dev libegl-dev
libgl1-mesa-dri libegl-mesa0 libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libfftw3-dev libsndfile1-dev
ffmpeg parallel"
case "$1" in
--release) packages="$packages dpkg-dev file zip" ;;
--package-checks) packages="$packages lintian man-db desktop-file-utils file" ;;
--web) packages="build-essential cmake emscripten nodejs" ;;
--web-test) packages="$packages emscripten nodejs chromium" ;;
--live-sound-test) packages="$packages pulseaudio pulseaudio-utils xvfb stress-ng" ;;
esac

install_web_test_packages() {
    [ "$1" = --web-test ] || return 0
    web_tests=$(dirname "$0")/../tests/web
    [ -d "$web_tests/node_modules/playwright-core" ] || (cd "$web_tests" && npm ci --no-audit --no-fund)
}

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing="$missing $package"
done
# Some builds of nodejs bring npm along; Debian's come without it.
if [ "$1" = --web-test ] && ! command -v npm >/dev/null; then missing="$missing npm"; fi
if [ -z "$missing" ]; then
    install_web_test_packages "$1"
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
install_web_test_packages "$1"
