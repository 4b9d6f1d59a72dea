#!/bin/bash
# CI, Windows: the 32-bit executable that ships, taken from the win32 zip of `make release`:
# its format and imports; then, under 32-bit wine in Xvfb, the Win32 backend's checks (built
# for 32-bit beside it) with ALSA's null device as the sound card, a windowed run switched
# to full screen by SPACE and ended by ESC, and a short capture whose WAV equals the Linux
# capture byte for byte and whose frames match it within a small tolerance. A kernel without
# 32-bit emulation (booted with ia32_emulation=off) runs no 32-bit program at all; there
# the same sources built for x86-64 run those checks under wine64 instead, and the run says
# so. Expects the Linux build of `make test` in build/release (or in LINUX_BUILD_DIR), the
# zip in dist/ and the Windows build it came from in build/windows-i686 (or in WINDOWS_DIR).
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

tools/bootstrap-windows.sh --wine

echo "== Windows: 32-bit executable from ${zips[0]}"
unzip -q "${zips[0]}" -d "$work/zip"
exe=$work/zip/kelpfinder.exe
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

if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    echo "== Windows: the zip's executable under 32-bit wine"
    cmake --build "$windows_dir" -j "$jobs" --target win32_platform_check
    wine=/usr/lib/wine/wine wine_arch=win32 platform_check=$windows_dir/win32_platform_check.exe
else
    echo "== Windows: this kernel runs no 32-bit programs: the x86-64 build under wine64 stands in"
    cmake -S . -B build/windows-x86_64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build/windows-x86_64 -j "$jobs" --target kelpfinder win32_platform_check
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
timeout 120 "$wine" wineboot --init >/dev/null 2>&1

echo "== Windows: Win32 backend checks"
timeout 120 "$wine" "$platform_check" "Z:$PWD/assets"

echo "== Windows: windowed run, SPACE to full screen, ended by ESC"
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
status=0
wait "$app_pid" || status=$?
app_pid=""
if [ "$status" -ne 0 ] || grep -q 'no audio device' "$work/windowed.log"; then
    echo "windowed run: exit code $status"; cat "$work/windowed.log"; exit 1
fi
echo "ended by ESC with exit code 0, the wave device open"

echo "== Windows: capture equals the Linux capture"
capture=(--size 320x200 --fps 10 --seconds 8)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 300 "$linux_exe" --capture "$work/linux" "${capture[@]}" 2>/dev/null
timeout 300 "$wine" "$exe" --capture "Z:$work/wine" "${capture[@]}" 2>/dev/null
cmp "$work/linux/audio.wav" "$work/wine/audio.wav"
linux_frames=$(ls "$work/linux" | grep -c '^frame_.*\.png$')
wine_frames=$(ls "$work/wine" | grep -c '^frame_.*\.png$')
[ "$linux_frames" -eq 80 ] && [ "$wine_frames" -eq 80 ] || { echo "frames: $linux_frames and $wine_frames, not 80"; exit 1; }
# Both draw with Mesa's software renderer; allow rounding differences, nothing visible.
psnr=$(ffmpeg -nostdin -v info -i "$work/linux/frame_%06d.png" -i "$work/wine/frame_%06d.png" \
    -lavfi psnr -f null - 2>&1 | sed -n 's/.*PSNR .* min:\([0-9.inf]*\).*/\1/p' | tail -1)
echo "frames: lowest PSNR against Linux $psnr dB"
[ -n "$psnr" ] && { [ "$psnr" = inf ] || awk -v p="$psnr" 'BEGIN { exit !(p >= 40) }'; } ||
    { echo "the frames differ from the Linux capture"; exit 1; }
