#!/bin/bash
# Splits a capture into N segments, runs them with GNU parallel, here or on other machines
# over ssh, and joins them. A capture is deterministic, so each segment (kelpfinder
# --frames K/N) draws exactly the frames of the whole capture and the sound of exactly
# those frames; joined, they are the whole capture, byte for byte.
#
#   capture_segments.sh [--segments N] [--sshlogin LOGINS] [--program KELPFINDER] [--force]
#                       OUT [-- CAPTURE OPTIONS]
#
# OUT is a folder (PNG frames and audio.wav) or an .mp4 / .mkv file: each segment is then
# encoded to H.264 on its machine (every segment file starts a closed group of pictures),
# the segments are joined by ffmpeg's concat demuxer without re-encoding and the sound is
# muxed once from the joined WAV. CAPTURE OPTIONS are kelpfinder's --fps, --size and
# --seconds. --sshlogin is GNU parallel's (":" is this machine); every machine must see
# the program and the folder beside OUT at the same paths (a shared file system).
set -euo pipefail

usage() {
    sed -n '7,8p' "$0" | sed 's/^# *//'
}

segments=2
program=build/release/kelpfinder
sshlogin=()
force=""
out=""
while [ $# -gt 0 ]; do
    case "$1" in
    --segments) segments=$2; shift 2 ;;
    --sshlogin) sshlogin=(--sshlogin "$2"); shift 2 ;;
    --program) program=$2; shift 2 ;;
    --force) force=--force; shift ;;
    -h | --help) usage; exit 0 ;;
    --) shift; break ;;
    -*) echo "capture_segments: unknown option '$1'" >&2; usage >&2; exit 2 ;;
    *) [ -z "$out" ] || { echo "capture_segments: one output only" >&2; exit 2; }; out=$1; shift ;;
    esac
done
options=("$@")
[ -n "$out" ] || { usage >&2; exit 2; }
case "$segments" in '' | *[!0-9]* | 0) echo "capture_segments: --segments needs a whole number above 0" >&2; exit 2 ;; esac

fps=60
for ((i = 0; i < ${#options[@]}; ++i)); do
    case "${options[i]}" in
    --fps) fps=${options[i + 1]:-60} ;;
    --fps=*) fps=${options[i]#--fps=} ;;
    esac
done

program=$(realpath "$program")
case "$out" in
*.mp4 | *.mkv) video=1 ;;
*) video=0 ;;
esac
if [ "$video" = 1 ] && [ -e "$out" ] && [ -z "$force" ]; then
    echo "capture_segments: '$out' exists; add --force to replace it" >&2
    exit 2
fi
if [ "$video" = 0 ] && [ -z "$force" ] && [ -d "$out" ] &&
    [ -n "$(find "$out" -maxdepth 1 \( -name 'frame_*.png' -o -name audio.wav \) -print -quit)" ]; then
    echo "capture_segments: the folder '$out' already holds frames; add --force to replace them" >&2
    exit 2
fi
work=$(realpath -m "${out%/}.segments")
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# One job a segment: its frames and WAV slice into $work/K/, and for a video its H.264 part.
job="$(printf '%q' "$program") --capture $work/{}/ --frames {}/$segments"
for option in "${options[@]}"; do job+=" $(printf '%q' "$option")"; done
if [ "$video" = 1 ]; then
    # The capture's own H.264 settings (app/video_formats.cpp).
    job+=" && ffmpeg -loglevel error -framerate $fps -pattern_type glob -i '$work/{}/frame_*.png'"
    job+=" -c:v libx264 -preset veryfast -crf 18 -me_method dia -subq 1 -rc-lookahead 5"
    job+=" -pix_fmt yuv420p -an $work/{}.mkv && rm -f $work/{}/frame_*.png"
fi
parallel --halt now,fail=1 "${sshlogin[@]}" "$job" ::: $(seq 1 "$segments")

# The sound: the slices one after the other, copied (a WAV is one run of samples).
for k in $(seq 1 "$segments"); do printf "file '%s'\n" "$work/$k/audio.wav"; done >"$work/sound.txt"
ffmpeg -loglevel error -f concat -safe 0 -i "$work/sound.txt" -c copy -bitexact -fflags +bitexact "$work/audio.wav"

if [ "$video" = 1 ]; then
    for k in $(seq 1 "$segments"); do printf "file '%s'\n" "$work/$k.mkv"; done >"$work/video.txt"
    ffmpeg -loglevel error -y -f concat -safe 0 -i "$work/video.txt" -i "$work/audio.wav" \
        -map 0:v -map 1:a -c:v copy -c:a aac -b:a 192k "$work/joined.${out##*.}"
    mv -f "$work/joined.${out##*.}" "$out"
else
    mkdir -p "$out"
    find "$out" -maxdepth 1 \( -name 'frame_*.png' -o -name audio.wav \) -delete
    for k in $(seq 1 "$segments"); do find "$work/$k" -name 'frame_*.png' -exec mv -t "$out" {} +; done
    mv "$work/audio.wav" "$out/audio.wav"
fi
echo "capture_segments: wrote $out from $segments segments"
