#!/bin/bash
# CI, Windows: the 32-bit executable that ships, taken from the win32 zip of `make release`:
# its format and imports; then, under 32-bit wine in Xvfb, the Win32 backend's checks (built
# for 32-bit beside it) with ALSA's null device as the sound card, a windowed run switched
# to full screen by SPACE and ended by ESC, and a short capture whose WAV equals the Linux
# capture byte for byte and whose frames match it within a small tolerance.
# A kernel without 32-bit emulation (booted with ia32_emulation=off) runs no 32-bit program
# itself. There the same sources built for x86-64 take those checks under wine64, and the
# zip's executable makes a shorter capture, checked the same way, under 32-bit wine whose
# programs go through qemu-user's i386 emulator (.ci/qemu-binfmt.sh); the run says so.
# WINE32_VIA_QEMU=1 takes that path on any kernel. Each step prints its time.
# Expects the Linux build of `make test` in build/release (or in LINUX_BUILD_DIR), the zip in
# dist/ and the Windows build it came from in build/windows-i686 (or in WINDOWS_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
linux_exe=${LINUX_BUILD_DIR:-build/release}/kelpfinder
windows_dir=${WINDOWS_DIR:-build/windows-i686}
zips=(dist/kelpfinder-*-win32.zip)
[ -f "${zips[0]}" ] || { echo "no win32 zip in dist/: run make release first"; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -d "$work/wineprefix" ] && WINEPREFIX="$work/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# step TEXT COMMAND...: runs the command under the heading TEXT and prints its time.
step() {
    local text=$1 start=$SECONDS
    shift
    echo "== Windows: $text"
    "$@"
    echo "   $((SECONDS - start)) s"
}

step "packages" tools/bootstrap-windows.sh --wine

exe_format_and_imports() {
    unzip -q "${zips[0]}" -d "$work/zip"
    local headers imports dll
    headers=$(i686-w64-mingw32-objdump -p "$exe")
    grep -q 'Magic[[:space:]]*010b[[:space:]]*(PE32)' <<<"$headers" || { echo "not a PE32 image"; exit 1; }
    grep -q 'Subsystem[[:space:]]*00000002[[:space:]]*(Windows GUI)' <<<"$headers" || { echo "not a GUI program"; exit 1; }
    grep -q 'large address aware' <<<"$headers" || { echo "not large-address aware"; exit 1; }
    imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
    echo "imports: $imports"
    for dll in $imports; do
        case "$dll" in
        kernel32.dll | user32.dll | gdi32.dll | opengl32.dll | glu32.dll | winmm.dll | msvcrt.dll) ;;
        *) echo "unexpected import $dll"; exit 1 ;;
        esac
    done
}
zip_exe=$work/zip/kelpfinder.exe
exe=$zip_exe
step "32-bit executable from ${zips[0]}" exe_format_and_imports

if [ "${WINE32_VIA_QEMU:-0}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
    wine32_via_qemu=0
    wine=/usr/lib/wine/wine wine_arch=win32 platform_check=$windows_dir/win32_platform_check.exe
    echo "== Windows: the zip's executable under 32-bit wine"
    step "32-bit build of the backend checks" cmake --build "$windows_dir" -j "$jobs" --target win32_platform_check
else
    wine32_via_qemu=1
    echo "== Windows: 32-bit programs through qemu-user (this kernel runs none itself, or WINE32_VIA_QEMU=1):" \
        "the x86-64 build under wine64 stands in for the backend checks and the windowed run"
    x86_64_build() {
        cmake -S . -B build/windows-x86_64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build build/windows-x86_64 -j "$jobs" --target kelpfinder win32_platform_check
    }
    step "x86-64 build" x86_64_build
    wine=/usr/lib/wine/wine64 wine_arch=win64 platform_check=build/windows-x86_64/win32_platform_check.exe
    exe=build/windows-x86_64/kelpfinder.exe
fi

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export WINEPREFIX="$work/wineprefix" WINEARCH=$wine_arch WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo 'pcm.!default { type null }' >"$work/asound.conf"
export ALSA_CONFIG_PATH="$work/asound.conf"
wine_prefix() { timeout 120 "$wine" wineboot --init >/dev/null 2>&1; }
step "wine prefix" wine_prefix

step "Win32 backend checks" timeout 120 "$wine" "$platform_check" "Z:$PWD/assets"

caption='Kelpfinder - Corsairs of Grey Harbor'
# The show window whose outer size matches the pattern, or nothing.
find_window() {
    local id
    for id in $(xdotool search --name "$caption" 2>/dev/null); do
        xdotool getwindowgeometry "$id" 2>/dev/null | grep -Eq "Geometry: $1\$" && { echo "$id"; return 0; }
    done
    return 0
}
# A key is seen between frames, so it is held down long enough for a frame to see it.
hold_key() {
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.3
    xdotool keydown "$2"
    sleep 0.5
    xdotool keyup "$2"
}
wait_for_window() {
    window=""
    for _ in $(seq 1 120); do
        window=$(find_window "$1")
        [ -n "$window" ] && return
        sleep 0.5
    done
    echo "no window of size $1 appeared"; cat "$work/windowed.log"; exit 1
}
windowed_run() {
    timeout 120 "$wine" "$exe" --windowed >"$work/windowed.log" 2>&1 &
    app_pid=$!
    wait_for_window '[0-9]+x[0-9]+'
    sleep 3 # the show runs: loading bars, then the music
    for _ in 1 2 3; do # sent again should the focus have been elsewhere
        hold_key "$window" space
        for _ in $(seq 1 20); do [ -n "$(find_window 1280x1024)" ] && break 2; sleep 0.5; done
    done
    wait_for_window 1280x1024 # the desktop's size: the window was made again, full-screen
    sleep 2
    for _ in 1 2 3 4 5; do # sent again should the focus have been elsewhere
        hold_key "$window" Escape
        for _ in $(seq 1 20); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.25; done
    done
    local status=0
    wait "$app_pid" || status=$?
    app_pid=""
    if [ "$status" -ne 0 ] || grep -q 'no audio device' "$work/windowed.log"; then
        echo "windowed run: exit code $status"; cat "$work/windowed.log"; exit 1
    fi
    echo "ended by ESC with exit code 0, the wave device open"
}
step "windowed run, SPACE to full screen, ended by ESC" windowed_run

# matches_linux_capture FOLDER FRAMES OPTION...: the Linux program's capture with the same
# options against the one in FOLDER: the WAV byte for byte, FRAMES frames each, every frame
# within rounding of the Linux one (both draw with Mesa's software renderer).
matches_linux_capture() {
    local folder=$1 frames=$2 linux=$1-linux psnr
    shift 2
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 "$linux_exe" --capture "$linux" "$@" 2>/dev/null
    cmp "$linux/audio.wav" "$folder/audio.wav"
    [ "$(ls "$linux" | grep -c '^frame_.*\.png$')" -eq "$frames" ] &&
        [ "$(ls "$folder" | grep -c '^frame_.*\.png$')" -eq "$frames" ] ||
        { echo "not $frames frames in both captures"; exit 1; }
    psnr=$(ffmpeg -nostdin -v info -i "$linux/frame_%06d.png" -i "$folder/frame_%06d.png" \
        -lavfi psnr -f null - 2>&1 | sed -n 's/.*PSNR .* min:\([0-9.inf]*\).*/\1/p' | tail -1)
    echo "audio.wav identical; $frames frames, lowest PSNR against Linux $psnr dB"
    [ -n "$psnr" ] && { [ "$psnr" = inf ] || awk -v p="$psnr" 'BEGIN { exit !(p >= 40) }'; } ||
        { echo "the frames differ from the Linux capture"; exit 1; }
}

capture=(--size 320x200 --fps 10 --seconds 8)
capture_matches() {
    timeout 300 "$wine" "$exe" --capture "Z:$work/wine" "${capture[@]}" 2>/dev/null
    matches_linux_capture "$work/wine" 80 "${capture[@]}"
}
step "capture equals the Linux capture" capture_matches

find_emulator() {
    qemu=$(.ci/qemu-i386.sh "$work/qemu")
    "$qemu" --version | head -1
}
# qemu_wine32 SECONDS LOG ARG...: the 32-bit wine with ARG, each of its programs through QEMU,
# its output in LOG (shown should it fail). The wineserver ends, saving the prefix, before the
# namespace does.
qemu_wine32() {
    local limit=$1 log=$2
    shift 2
    WINEPREFIX="$work/prefix32" WINEARCH=win32 timeout "$limit" .ci/qemu-binfmt.sh "$qemu" \
        sh -c '"$@" && exec /usr/lib/wine/wineserver -w' sh /usr/lib/wine/wine "$@" >"$log" 2>&1 ||
        { echo "32-bit wine $1 failed:"; tr '\r' '\n' <"$log" | tail -20; exit 1; }
}
# Two frames a second for six seconds: the loading screen, the loading bars, the flash and the
# first scene, and the music's first three seconds. Under emulation the program's start costs
# the most; each frame after it less than a second of processor time.
qemu_capture=(--size 320x200 --fps 2 --seconds 6)
qemu_capture_matches() {
    qemu_wine32 600 "$work/capture32.log" "$zip_exe" --capture "Z:$work/wine32" "${qemu_capture[@]}"
    matches_linux_capture "$work/wine32" 12 "${qemu_capture[@]}"
}
if [ "$wine32_via_qemu" -eq 1 ]; then
    WINEPREFIX="$work/wineprefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    step "i386 emulator" find_emulator
    step "32-bit wine prefix through qemu-user" qemu_wine32 300 "$work/wineboot32.log" wineboot --init
    step "the zip's executable through qemu-user: capture equals the Linux capture" qemu_capture_matches
fi
