// judgements.h: the ways a render of a FastTracker 2 test module is judged. Each takes the
// render (or its tick trace) and what to hold it against, and gives a verdict with the
// figures behind it. Sounds are at `rate` frames per second, -1..1.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/ft2_conformance/trace_reader.h"
#include "tools/ft2_conformance/wav_reader.h"

namespace ft2conformance {

struct Verdict {
    bool passed = false;
    std::string detail; // the figures, and on failure where it went wrong
};

// lr: a side of the render against FT2's recording of it (or the render's other side).
// Their 10 ms loudness envelopes (each floored 40 dB under its peak) must agree, after the
// median offset, within `meanDifference` dB on average and more than 5 dB apart in at most
// `farShare` of the frames where either sounds; their dominant pitch within 0.35 semitone
// in at least 85% of the 20 ms frames where both sound.
struct SideLimits {
    double meanDifference = 2.5;
    double farShare = 0.05;
};
Verdict compareSides(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                     const SideLimits& limits);

// silent: no 10 ms frame of either side reaches `loudestDb` dBFS.
Verdict judgeSilent(const StereoSound& sound, double loudestDb);

// panlaw: per row (of `rows` rows of `rowSeconds`), the left-right balance of the render and
// of FT2's recording of both sides agree within `toleranceDb`.
Verdict judgePanLaw(const StereoSound& sound, const StereoSound& reference, int rows, double rowSeconds,
                    double toleranceDb);

// panright: wherever the right sounds, the left stays `leftBelowDb` (negative) dB under it.
Verdict judgePanRight(const StereoSound& sound, double leftBelowDb);

// static: the loudness of both sides together, over the 10 ms frames where it sounds, stays
// within a spread of `spreadDb` (5th to 95th percentile).
Verdict judgeSteadyLevel(const StereoSound& sound, double spreadDb);

// rowpitch: the pitch in [low, high] Hz of each row agrees within `toleranceCents`.
Verdict judgeRowPitch(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                      int rows, double rowSeconds, double low, double high, double toleranceCents);

// vibdepth: the vibrato depth (5th to 95th percentile of the pitch in [low, high] Hz, in
// cents) in each segment (seconds) agrees within `toleranceCents`.
Verdict judgeVibratoDepth(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                          const std::vector<std::pair<double, double>>& segments, double low, double high,
                          double toleranceCents);

// rows: the song never plays order `order`, row `row`.
Verdict judgeRowNeverPlayed(const std::vector<TracedTick>& ticks, int order, int row);

// voices: instrument `heard` sounds (volume 8 or more) for at least 10 ticks and `never`
// (0: no such check) for at most 2.
Verdict judgeVoices(const std::vector<TracedTick>& ticks, int heard, int never);

// ref: the render's 50 ms RMS envelope (mono, hop 2205 at 44.1 kHz) correlates with a
// passing player's at r >= 0.95, the shorter taken as silent past its end.
Verdict judgeEnvelopeCorrelation(const StereoSound& sound, const std::vector<double>& referenceEnvelope);

// The 50 ms RMS envelope of both sides together, as `ref` compares it.
std::vector<double> rmsEnvelope(const StereoSound& sound);

} // namespace ft2conformance
