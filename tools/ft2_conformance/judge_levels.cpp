// judge_levels.cpp: silent, panlaw, panright and static, the judgements of levels alone.
#include <algorithm>
#include <cmath>

#include "tools/ft2_conformance/judgements.h"
#include "tools/ft2_conformance/sound_measures.h"
#include "tools/ft2_conformance/text_format.h"

namespace ft2conformance {

namespace {

constexpr double frameSeconds = 0.010;
constexpr double floorBelowPeakDb = 40;
constexpr double rowEdgeShare = 0.25; // a row's balance is read in its middle half, away
                                      // from the ramps of its changes and the next row's
constexpr double balanceLimitDb = 40; // a side silent against the other counts as this far

size_t frameLength(double rate)
{
    // 10 ms rounded to whole frames, which is 441 at a rate of 44100.
    return static_cast<size_t>(std::lround(frameSeconds * rate));
}

std::vector<float> bothSides(const StereoSound& sound)
{
    std::vector<float> mono(sound.left.size());
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = (sound.left[i] + sound.right[i]) / 2;
    return mono;
}

// Left minus right in dB over one row, within +-balanceLimitDb.
double rowBalance(const StereoSound& sound, int row, double rowSeconds)
{
    // The middle half of the row: row 2 of 0.5 s at 48000 reads frames 54000 to 66000.
    const auto first = static_cast<size_t>((row + rowEdgeShare) * rowSeconds * sound.rate);
    const auto last = static_cast<size_t>((row + 1 - rowEdgeShare) * rowSeconds * sound.rate);
    const double balance = stretchLevel(sound.left, first, last) - stretchLevel(sound.right, first, last);
    // A side that is silent against the other reads as exactly +-40 whatever its level, so two
    // such rows compare as equal.
    return std::clamp(balance, -balanceLimitDb, balanceLimitDb);
}

} // namespace

Verdict judgeSilent(const StereoSound& sound, double loudestDb)
{
    // Starting at -200 lets the first frame always replace it; at is the loudest frame's start in
    // seconds, so frame 150 is 1.50 s.
    double loudest = -200, at = 0;
    for (const std::vector<float>* side : {&sound.left, &sound.right}) {
        const std::vector<double> levels = loudnessEnvelope(*side, frameLength(sound.rate));
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] > loudest)
                loudest = levels[i], at = static_cast<double>(i) * frameSeconds;
    }
    // Passes only when the loudest frame is strictly below the limit.
    return {loudest < loudestDb,
            formatText("loudest 10 ms %.1f dBFS at %.2f s (limit %.1f)", loudest, at, loudestDb)};
}

Verdict judgePanLaw(const StereoSound& sound, const StereoSound& reference, int rows, double rowSeconds,
                    double toleranceDb)
{
    // A row count of 0 leaves worst at 0, which passes.
    double worst = 0;
    int worstRow = 0;
    for (int row = 0; row < rows; ++row) {
        const double difference =
            std::abs(rowBalance(sound, row, rowSeconds) - rowBalance(reference, row, rowSeconds));
        if (difference > worst)
            worst = difference, worstRow = row;
    }
    return {worst <= toleranceDb, formatText("balance at most %.2f dB from FT2's (row %d; limit %.1f)", worst,
                                             worstRow, toleranceDb)};
}

Verdict judgePanRight(const StereoSound& sound, double leftBelowDb)
{
    const std::vector<double> left = loudnessEnvelope(sound.left, frameLength(sound.rate));
    // The right's envelope goes through floorEnvelope with floorBelowPeakDb, and only frames it
    // marks as sounding are judged below.
    const FlooredEnvelope right =
        floorEnvelope(loudnessEnvelope(sound.right, frameLength(sound.rate)), floorBelowPeakDb);
    double worst = -200, at = 0;
    // Frames past the end of the shorter envelope are ignored.
    for (size_t i = 0; i < std::min(left.size(), right.levels.size()); ++i)
        if (right.sounds(i) && left[i] - right.levels[i] > worst)
            worst = left[i] - right.levels[i], at = static_cast<double>(i) * frameSeconds;
    return {worst <= leftBelowDb,
            formatText("the left at most %.1f dB against the right (at %.2f s; limit %.1f)", worst, at,
                       leftBelowDb)};
}

Verdict judgeSteadyLevel(const StereoSound& sound, double spreadDb)
{
    // The mono level is floored in the same way as in judgePanRight, so only frames marked as
    // sounding enter the spread.
    const FlooredEnvelope levels =
        floorEnvelope(loudnessEnvelope(bothSides(sound), frameLength(sound.rate)), floorBelowPeakDb);
    std::vector<double> sounding;
    for (size_t i = 0; i < levels.levels.size(); ++i)
        if (levels.sounds(i))
            sounding.push_back(levels.levels[i]);
    // The gap between the 95th and 5th percentiles leaves the loudest and quietest 5% of frames
    // out of the spread.
    const double spread = percentile(sounding, 0.95) - percentile(sounding, 0.05);
    // With no sounding frame the check fails.
    return {!sounding.empty() && spread <= spreadDb,
            formatText("loudness spread %.2f dB over %zu frames (limit %.1f)", spread, sounding.size(),
                       spreadDb)};
}

} // namespace ft2conformance
