#!/bin/bash
# The live sound through a real sound server: a private PulseAudio with a null sink as the
# sound card, the show in a window under Xvfb playing through SDL's pulseaudio driver, the
# sink's monitor recorded with parecord and compared frame by frame with xmrender's render of
# the song. Prints the figures: skips, the longest gap, the drift of the music, the underruns
# the server logged for the show's stream. Fails only on broken sound: no music, or music
# that is not the song.
#
# Usage: tests/live_sound/run.sh [--seconds S] [--load none|stress|yes] [--out DIR] [--show PROGRAM]
#   --seconds  how long the show runs (default 40)
#   --load     what else keeps the machine busy meanwhile: nothing (default),
#              stress-ng --cpu 4 --io 2, or four busy `yes` processes
#   --out      where the recording, the render and the server's log are kept
#              (default BUILD_DIR/live-sound)
#   --show     the show's program (default BUILD_DIR/kelpfinder): another build to compare
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build/release}
seconds=40
load=none
out=$build/live-sound
show=$build/kelpfinder
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --load) load=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --show) show=$2; shift 2 ;;
    *) echo "run.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$load" in none | stress | yes) ;; *) echo "run.sh: --load is none, stress or yes" >&2; exit 2 ;; esac

compare=$build/tools/live_sound/live_sound_compare
xmrender=$build/tools/xmrender/xmrender
for program in "$show" "$compare" "$xmrender"; do
    [ -x "$program" ] || { echo "run.sh: $program is not built" >&2; exit 2; }
done

rm -rf "$out"
mkdir -p "$out/home" "$out/pulse"
out=$(cd "$out" && pwd)
# The server and its clients meet in the output folder, away from any session's own.
export HOME=$out/home PULSE_RUNTIME_PATH=$out/pulse PULSE_STATE_PATH=$out/pulse
export PULSE_SERVER=unix:$out/pulse/native
unset DISPLAY XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

# started PID: ends it with the script.
started() { pids+=("$1"); }

# --- the sound server, the display and the recorder ----------------------------------------
pulseaudio --system=false --daemonize=false -n --exit-idle-time=-1 --log-time=1 -vvvv \
    --log-target="file:$out/pulse.log" \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=live_sound_card rate=44100 format=s16le channels=2" \
    >"$out/pulseaudio.out" 2>&1 &
started $!
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.2
done
pactl info >/dev/null 2>&1 || { echo "run.sh: PulseAudio did not start (see $out/pulse.log)" >&2; exit 2; }

exec 3>"$out/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.out" 2>&1 &
started $!
exec 3>&-
for _ in $(seq 50); do
    [ -s "$out/display" ] && break
    sleep 0.2
done
[ -s "$out/display" ] || { echo "run.sh: Xvfb did not start" >&2; exit 2; }
display=:$(cat "$out/display")

"$xmrender" assets/song.xm --profile show --seconds $((seconds + 10)) -o "$out/render.wav" --force

parecord --device=live_sound_card.monitor --rate=44100 --channels=2 --format=s16le --file-format=wav \
    "$out/recording.wav" &
recorder=$!
started $recorder

case "$load" in
stress)
    stress-ng --cpu 4 --io 2 --timeout $((seconds + 5))s >/dev/null 2>&1 &
    started $!
    ;;
yes)
    for _ in 1 2 3 4; do
        yes >/dev/null &
        started $!
    done
    ;;
esac

# --- the show --------------------------------------------------------------------------------
read -r load_before _ </proc/loadavg
DISPLAY=$display SDL_AUDIODRIVER=pulseaudio "$show" --windowed >"$out/show.out" 2>&1 &
show_pid=$!
started $show_pid
ticks=$(getconf CLK_TCK)
# Twice a second, how long the server holds the show's sound before it is heard: its
# stream's buffer and the sink's, as the server counts them.
(
    while sleep 0.5; do
        pactl list sink-inputs 2>/dev/null |
            awk '/Buffer Latency:/ {buffer = $3} /Sink Latency:/ {print (buffer + $3) / 1000}'
    done
) >"$out/stream-latency.txt" &
sampler=$!
started $sampler
sleep "$seconds"
kill $sampler 2>/dev/null || true
# The show's CPU time (user + system) over its run.
show_cpu_ticks=$(awk '{print $14 + $15}' "/proc/$show_pid/stat" 2>/dev/null || echo 0)
read -r load_after _ </proc/loadavg
kill -INT $recorder
wait $recorder 2>/dev/null || true
kill $show_pid 2>/dev/null || true

# --- the figures -----------------------------------------------------------------------------
status=0
"$compare" "$out/render.wav" "$out/recording.wav" >"$out/figures.txt" || status=$?
# The server logs each time a playback stream runs dry; the show's is the only one.
underruns=$(grep -cE "[Uu]nderrun (of|on) '" "$out/pulse.log" || true)
figure() { awk -v name="$1" '$1 == name {print $2}' "$out/figures.txt"; }
music_s=$(figure music_s)
echo "== live sound: $seconds s of the show, load: $load, load average $load_before before, $load_after after"
grep -v '^glitch at' "$out/figures.txt" || true
echo "underruns $underruns"
awk -v n="$underruns" -v s="${music_s:-0}" 'BEGIN {printf "underruns_per_minute %.1f\n", (s > 0 ? n * 60 / s : 0)}'
awk -v t="$show_cpu_ticks" -v hz="$ticks" -v s="$seconds" 'BEGIN {printf "show_cpu_percent %.0f\n", 100 * t / hz / s}'
grep "Final latency" "$out/pulse.log" | sed 's/.*protocol-native.c: /server: /' | tail -n 1 || true
sort -n "$out/stream-latency.txt" | awk '{v[NR] = $1; sum += $1}
    END {if (NR) printf "stream_latency_ms %.1f (%.1f to %.1f, %d looks)\n", sum / NR, v[1], v[NR], NR}'
echo "(each glitch: $out/figures.txt; the server's log: $out/pulse.log)"
if [ "$status" -ne 0 ]; then
    echo "run.sh: broken sound (live_sound_compare exit $status)" >&2
fi
exit "$status"
