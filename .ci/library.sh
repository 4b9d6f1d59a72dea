#!/bin/bash
# CI, the player's library as a programmer gets it, from the packages of `make release`:
# lintian finds no errors in libkelpplay1 and libkelpplay-dev; both install with apt; the
# installed shared library exports kp_ functions only; both examples build against the
# installed files alone, with pkg-config and with find_package in a fresh CMake project (and
# a C-only project links the static library); the WAV example renders assets/song.xm at
# 48000 Hz to the same samples as the build tree's library (and as xmrender, once it has
# --rate), and so does the example on docs/PLAYER-API.md; play_sdl, through SDL's disk
# driver, plays those samples; the C++ header builds at C++17 and C++20 and renders them too;
# the source tree builds and installs as a subproject of another project; the packages are
# removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
runtime=(dist/libkelpplay1_*.deb)
dev=(dist/libkelpplay-dev_*.deb)
[ -f "${runtime[0]}" ] && [ -f "${dev[0]}" ] ||
    { echo "no libkelpplay packages in dist/: run make release first"; exit 1; }
song=$PWD/assets/song.xm
work=$(mktemp -d)
installed=0
cleanup() {
    [ "$installed" -eq 1 ] &&
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq libkelpplay-dev libkelpplay1 >/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

tools/bootstrap.sh --package-checks

# samples WAV: the bytes of its data chunk.
samples() {
    local at
    at=$(LC_ALL=C grep -obUa -m1 data "$1" | head -1 | cut -d: -f1)
    tail -c +$((at + 9)) "$1"
}

# same_samples WHAT A.wav B.wav: fails unless the two hold the same samples.
same_samples() {
    cmp <(samples "$2") <(samples "$3") || { echo "$1: the samples differ"; exit 1; }
    echo "$1: the same $(($(samples "$2" | wc -c) / 4)) frames"
}

# first_sound FILE: the offset of its first byte that is not 0.
first_sound() {
    LC_ALL=C grep -obUaP -m1 '[^\x00]' "$1" | head -1 | cut -d: -f1
}

echo "== library: lintian"
lintian --fail-on error --tag-display-limit 0 "${runtime[0]}" "${dev[0]}"

echo "== library: install ${runtime[0]##*/} ${dev[0]##*/}"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "$PWD/${runtime[0]}" "$PWD/${dev[0]}" >/dev/null
for file in $(dpkg -L libkelpplay1 libkelpplay-dev); do [ -d "$file" ] || echo "$file"; done

echo "== library: the exports"
library=$(dpkg -L libkelpplay1 | grep '/libkelpplay\.so\.[0-9]*$')
others=$(nm -D --defined-only "$library" | awk '$3 !~ /^kp_/')
[ -z "$others" ] || { echo "$library exports more than kp_ functions:"; echo "$others"; exit 1; }
echo "$library: $(nm -D --defined-only "$library" | wc -l) symbols, all kp_"

examples=/usr/share/doc/libkelpplay-dev/examples
echo "== library: the examples with pkg-config"
cc -std=c99 -Wall -Wextra -pedantic -Werror "$examples/render_wav.c" $(pkg-config --cflags --libs kelpplay) \
    -o "$work/render_wav"
cc -std=c99 -Wall -Wextra -Werror "$examples/play_sdl.c" $(pkg-config --cflags --libs kelpplay sdl2) \
    -o "$work/play_sdl"
loaded=$(ldd "$work/render_wav" | sed -n 's/.*libkelpplay\.so\.[0-9]* => \([^ ]*\).*/\1/p')
[ "$(realpath "$loaded")" = "$(realpath "$library")" ] ||
    { echo "render_wav loads '$loaded', not $library"; exit 1; }
echo "render_wav, play_sdl"

echo "== library: the examples with find_package"
cmake -S "$examples" -B "$work/examples" >/dev/null
cmake --build "$work/examples" >/dev/null
grep -q "^kelpplay_DIR:PATH=/usr/lib/" "$work/examples/CMakeCache.txt" ||
    { echo "find_package did not find the installed package"; exit 1; }
[ -x "$work/examples/render_wav" ] && [ -x "$work/examples/play_sdl" ] ||
    { echo "the examples' CMake project did not build both"; exit 1; }
mkdir "$work/static"
cat >"$work/static/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.20)
project(static_consumer C)
find_package(kelpplay 1 CONFIG REQUIRED)
add_executable(render_wav $examples/render_wav.c)
target_link_libraries(render_wav PRIVATE kelpplay::kelpplay_static)
EOF
cmake -S "$work/static" -B "$work/static/build" >/dev/null
cmake --build "$work/static/build" >/dev/null
! ldd "$work/static/build/render_wav" | grep -q libkelpplay || { echo "the static link loads libkelpplay"; exit 1; }
echo "render_wav and play_sdl (kelpplay::kelpplay), render_wav (kelpplay::kelpplay_static, from C alone)"

echo "== library: assets/song.xm at 48000 Hz"
"$work/render_wav" --rate 48000 "$song" "$work/installed.wav"
"$build/examples/render_wav" --rate 48000 "$song" "$work/build-tree.wav" >/dev/null
same_samples "installed and build tree" "$work/installed.wav" "$work/build-tree.wav"
"$work/examples/render_wav" --rate 48000 "$song" "$work/find-package.wav" >/dev/null
same_samples "find_package build" "$work/installed.wav" "$work/find-package.wav"
"$work/static/build/render_wav" --rate 48000 "$song" "$work/static.wav" >/dev/null
same_samples "static library" "$work/installed.wav" "$work/static.wav"
sed -n '/^```c$/,/^```$/{/^```/d;p}' /usr/share/doc/libkelpplay-dev/PLAYER-API.md >"$work/page_example.c"
cc -std=c99 -Wall -Wextra -pedantic -Werror "$work/page_example.c" $(pkg-config --cflags --libs kelpplay) \
    -o "$work/page_example"
"$work/page_example" "$song" "$work/page_example.wav" 48000
cmp "$work/installed.wav" "$work/page_example.wav" || { echo "PLAYER-API.md's example: another file"; exit 1; }
echo "PLAYER-API.md's example: the same file"
xmrender=$build/tools/xmrender/xmrender
if "$xmrender" --help | grep -q -- --rate; then
    "$xmrender" "$song" --rate 48000 -o "$work/xmrender.wav"
    same_samples "xmrender --rate 48000" "$work/installed.wav" "$work/xmrender.wav"
fi

echo "== library: play_sdl through SDL's disk driver"
# The driver writes silence while the device is paused, before the song starts, and after it
# until the program closes the device: the song's samples are compared from its first sound.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" SDL_DISKAUDIODELAY=0 \
    "$work/play_sdl" "$song" >/dev/null 2>&1
samples "$work/installed.wav" >"$work/installed.raw"
song_start=$(first_sound "$work/installed.raw")
played_start=$(first_sound "$work/played.raw")
length=$(($(stat -c %s "$work/installed.raw") - song_start))
cmp -i "$song_start:$played_start" -n "$length" "$work/installed.raw" "$work/played.raw" ||
    { echo "play_sdl played other samples"; exit 1; }
echo "play_sdl: the same samples, $length bytes from the song's first sound on"

echo "== library: the C++ header"
cat >"$work/render.cpp" <<'EOF'
#include <kelpplay.hpp>

#include <cstdio>
#include <vector>

// Writes the song at 48000 Hz as raw 16-bit frames to standard output.
int main(int, char** argv)
{
    kp::Player song(argv[1]);
    song.setRate(48000);
    std::vector<std::int16_t> frames(2 * 1000);
    while (std::size_t got = song.render(frames.data(), 1000))
        std::fwrite(frames.data(), 4, got, stdout);
    try {
        kp::Player missing("/nonexistent.xm");
    } catch (const kp::Error& error) {
        return error.code() == KP_ERROR_OPEN ? 0 : 1;
    }
    return 1;
}
EOF
for standard in c++17 c++20; do
    c++ -std=$standard -Wall -Wextra -pedantic -Werror "$work/render.cpp" $(pkg-config --cflags --libs kelpplay) \
        -o "$work/render_cpp"
    "$work/render_cpp" "$song" >"$work/cpp.raw"
    cmp "$work/installed.raw" "$work/cpp.raw" || { echo "kelpplay.hpp at $standard: other samples"; exit 1; }
    echo "kelpplay.hpp at $standard: the same samples"
done

echo "== library: a subproject of another project"
cmake -S .ci/subproject -B "$work/subproject" -DKELPFINDER_DIR="$PWD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/subproject" -j "$(nproc)" >/dev/null
cmake --install "$work/subproject" --prefix "$work/subproject-installed" >/dev/null
"$work/subproject/examples/render_wav" --rate 48000 "$song" "$work/subproject.wav" >/dev/null
same_samples "subproject" "$work/installed.wav" "$work/subproject.wav"
for file in kelpplay.h libkelpplay.so.1 libkelpplay.a kelpplay.pc kelpplayConfig.cmake; do
    [ -n "$(find "$work/subproject-installed" -name "$file")" ] || { echo "the subproject did not install $file"; exit 1; }
done
echo "the subproject installs the libraries, the headers and kelpplay.pc"

echo "== library: remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq libkelpplay-dev libkelpplay1 >/dev/null
installed=0
[ ! -e "$library" ] && [ ! -e /usr/include/kelpplay.h ] || { echo "files left after removal"; exit 1; }
echo "removed"
