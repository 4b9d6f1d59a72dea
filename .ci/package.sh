#!/bin/bash
# CI, the Debian package of `make release` as a user gets it: lintian finds no errors; it
# installs with apt; the installed programs run from their installed paths (--version, a
# 2-second capture, xmrender --info and a render of a test module); man renders both pages;
# the desktop entry validates; and the package is removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
debs=(dist/kelpfinder_*.deb)
[ -f "${debs[0]}" ] || { echo "no Debian package in dist/: run make release first"; exit 1; }
deb=$PWD/${debs[0]}
work=$(mktemp -d)
installed=0
cleanup() {
    [ "$installed" -eq 1 ] && DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kelpfinder >/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

tools/bootstrap.sh --package-checks

echo "== package: lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"

echo "== package: install ${deb##*/}"
installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
dpkg -L kelpfinder

echo "== package: the installed programs"
for program in /usr/bin/kelpfinder /usr/bin/xmrender; do "$program" --version; done
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/kelpfinder \
    --capture "$work/capture" --size 320x200 --fps 10 --seconds 2 2>/dev/null
frames=$(ls "$work/capture" | grep -c '^frame_.*\.png$')
[ "$frames" -eq 20 ] && [ -s "$work/capture/audio.wav" ] || { echo "capture: $frames frames, not 20"; exit 1; }
echo "capture: $frames frames and audio.wav"
/usr/bin/xmrender tests/xmrender/first_draft_song.xm --info
/usr/bin/xmrender tests/xmrender/first_draft_song.xm -o "$work/song.wav" --seconds 5
[ "$(stat -c %s "$work/song.wav")" -eq $((44 + 5 * 44100 * 4)) ] || { echo "render: not 5 s of 16-bit stereo"; exit 1; }

echo "== package: manual pages and desktop entry"
for page in /usr/share/man/man6/kelpfinder.6.gz /usr/share/man/man1/xmrender.1.gz; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >"$work/page.txt")
    [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
    echo "$page: $(wc -l <"$work/page.txt") lines"
done
desktop-file-validate /usr/share/applications/kelpfinder.desktop
for size in 16 32 48 64 128 256; do
    file /usr/share/icons/hicolor/${size}x$size/apps/kelpfinder.png | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        { echo "no $size x $size icon"; exit 1; }
done

echo "== package: remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kelpfinder >/dev/null
installed=0
[ ! -e /usr/bin/kelpfinder ] && [ ! -e /usr/share/applications/kelpfinder.desktop ] || { echo "files left after removal"; exit 1; }
echo "removed"
