#!/usr/bin/env python3
"""Plays XM files with xmrender and with reference players and compares what they render.

Usage:
  compare.py XMRENDER_BINARY FIXTURE_BINARY WORK_DIR [--detail NAME]

FIXTURE_BINARY (player_compare_fixtures, built with the project) writes the XM files into
WORK_DIR; each is rendered at 44100 Hz by xmrender, by openmpt123 and by xmp (FastTracker 2
mode), the players that are installed (apt-get install openmpt123 xmp). For every pair of
players the script prints:
  - the song length each player plays (seconds),
  - the loudness envelope's mean difference in dB (10 ms windows, each file against its own
    loudest window, over windows where either is above -30 dB),
  - the pitch's mean difference in cents (20 ms windows, from the zero crossings of the
    fixtures' sine),
  - the stereo balance's mean difference in dB (left against right energy).
--detail NAME prints the envelope and pitch of one fixture window by window.
Not part of the build or of the tests: it needs the reference players and numpy.
"""
import os
import shutil
import subprocess
import sys
import wave

import numpy as np

RATE = 44100
FIXTURES = ["amiga_table", "speed_tempo", "volume_slides", "tremolo_tremor", "sample_offset",
            "song_flow", "retriggers", "portamentos", "instrument", "keyoff_no_envelope", "flow_jump_past_end",
            "flow_loop_then_next_pattern", "flow_delay_with_fine_slide"]
ROW_SECONDS = 0.06  # the flow_ fixtures: speed 3 at 125 BPM


def render_commands(xmrender, song, out):
    return {
        "xmrender": [xmrender, "--force", "-o", out["xmrender"], "--", song],
        "openmpt": ["openmpt123", "--batch", "--quiet", "--samplerate", str(RATE), "--no-float",
                    "--filter", "2", "--force", "--output", out["openmpt"], song],
        "xmp": ["xmp", "--nocmd", "--quiet", "-e", "ft2", "-f", str(RATE), "-i", "linear",
                "-o", out["xmp"], song],
    }


def read_wav(path):
    with wave.open(path, "rb") as w:
        frames = w.readframes(w.getnframes())
        channels = w.getnchannels()
    data = np.frombuffer(frames, dtype="<i2").astype(np.float64).reshape(-1, channels)
    return data


def windows(signal, size):
    count = len(signal) // size
    return signal[:count * size].reshape(count, size, *signal.shape[1:])


def envelope_db(stereo):
    mono = stereo.mean(axis=1)
    rms = np.sqrt((windows(mono, RATE // 100) ** 2).mean(axis=1)) + 1e-9
    return 20 * np.log10(rms / rms.max())


def pitch_hz(stereo):
    mono = stereo.mean(axis=1)
    size = RATE // 50
    result = []
    for w in windows(mono, size):
        crossings = np.nonzero((w[:-1] < 0) & (w[1:] >= 0))[0]
        if len(crossings) < 3 or np.abs(w).max() < 200:
            result.append(np.nan)
            continue
        # whole periods between the first and last crossing, with linear interpolation
        def exact(i):
            return i + w[i] / (w[i] - w[i + 1])
        first, last = exact(crossings[0]), exact(crossings[-1])
        result.append((len(crossings) - 1) * RATE / (last - first))
    return np.array(result)


def balance_db(stereo):
    size = RATE // 50
    left = (windows(stereo[:, 0], size) ** 2).sum(axis=1) + 1e-3
    right = (windows(stereo[:, 1], size) ** 2).sum(axis=1) + 1e-3
    audible = (left + right) > 1e3 * size
    return np.where(audible, 10 * np.log10(left / right), np.nan)


def mean_difference(a, b, mask=None):
    n = min(len(a), len(b))
    a, b = a[:n], b[:n]
    keep = ~(np.isnan(a) | np.isnan(b))
    if mask is not None:
        keep &= mask[:n]
    if not keep.any():
        return float("nan")
    return float(np.abs(a[keep] - b[keep]).mean())


def compare(renders):
    names = list(renders)
    rows = []
    for i, first in enumerate(names):
        for second in names[i + 1:]:
            a, b = renders[first], renders[second]
            envelope_a, envelope_b = envelope_db(a), envelope_db(b)
            n = min(len(envelope_a), len(envelope_b))
            loud = np.maximum(envelope_a[:n], envelope_b[:n]) > -30
            pitch_a, pitch_b = pitch_hz(a), pitch_hz(b)
            cents_a, cents_b = 1200 * np.log2(pitch_a), 1200 * np.log2(pitch_b)
            rows.append((f"{first}-{second}", mean_difference(envelope_a, envelope_b, loud),
                         mean_difference(cents_a, cents_b), mean_difference(balance_db(a), balance_db(b))))
    return rows


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    xmrender, fixture_binary, work = sys.argv[1:4]
    detail = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--detail" else None
    os.makedirs(work, exist_ok=True)
    subprocess.run([fixture_binary, work], check=True)
    players = ["xmrender"] + [p for p, tool in (("openmpt", "openmpt123"), ("xmp", "xmp")) if shutil.which(tool)]
    print(f"players: {', '.join(players)}")
    print(f"{'fixture':16} {'seconds (' + ' / '.join(players) + ')':34} {'pair':18} "
          f"{'envelope dB':>11} {'pitch cents':>11} {'balance dB':>10}")
    for name in FIXTURES:
        song = os.path.join(work, name + ".xm")
        out = {p: os.path.join(work, f"{name}.{p}.wav") for p in players}
        commands = render_commands(xmrender, song, out)
        renders = {}
        for player in players:
            subprocess.run(commands[player], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            renders[player] = read_wav(out[player])
        seconds = " / ".join(f"{len(r) / RATE:.3f}" for r in renders.values())
        for index, (pair, envelope, cents, balance) in enumerate(compare(renders)):
            label = name if index == 0 else ""
            shown = seconds if index == 0 else ""
            print(f"{label:16} {shown:34} {pair:18} {envelope:11.2f} {cents:11.1f} {balance:10.2f}")
        if name.startswith("flow_"):
            print_rows(renders)
        if name == detail:
            print_detail(renders)
    return 0


def print_rows(renders):
    """The flow_ fixtures: each row's note (0 = C-5, the note of order 0, row 0) and its
    level in dB, row by row, from the middle of the row."""
    for player, stereo in renders.items():
        size = int(ROW_SECONDS * RATE)
        notes = []
        for start in range(0, len(stereo) - size + 1, size):
            middle = stereo[start + size // 3:start + 2 * size // 3]
            pitch = pitch_hz(middle)
            level = 20 * np.log10(np.sqrt((middle.mean(axis=1) ** 2).mean()) / 32768 + 1e-9)
            known = pitch[~np.isnan(pitch)]
            note = round(12 * np.log2(known.mean() / 261.34)) if len(known) else "-"
            notes.append(f"{note}({level:.0f})")
        print(f"{'':16} rows {player:9} " + " ".join(notes))


def print_detail(renders):
    envelopes = {p: envelope_db(r) for p, r in renders.items()}
    pitches = {p: pitch_hz(r) for p, r in renders.items()}
    n = min(len(e) for e in envelopes.values())
    print("window(20ms) " + " ".join(f"{p + ' dB':>12} {p + ' Hz':>12}" for p in renders))
    for w in range(0, n // 2):
        cells = []
        for p in renders:
            cells.append(f"{envelopes[p][2 * w]:12.1f}")
            pitch = pitches[p][w] if w < len(pitches[p]) else float("nan")
            cells.append(f"{pitch:12.1f}")
        print(f"{w:12d} " + " ".join(cells))


if __name__ == "__main__":
    sys.exit(main())
