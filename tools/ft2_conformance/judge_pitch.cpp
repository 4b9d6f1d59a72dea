// judge_pitch.cpp: rowpitch and vibdepth, the pitch of a side against FT2's, in cents.
#include <algorithm>
#include <cmath>

#include "tools/ft2_conformance/judgements.h"
#include "tools/ft2_conformance/pitch_meter.h"
#include "tools/ft2_conformance/sound_measures.h"
#include "tools/ft2_conformance/text_format.h"

namespace ft2conformance {

namespace {

// Compares the pitch of a rendered side with FT2's recording in cents, in two ways. judgeRowPitch
// reads one pitch from the middle of each row that is loud enough in the reference, and keeps the
// widest gap and its row. judgeVibratoDepth tracks the pitch of each segment in 20 ms frames,
// hopped every 10 ms, and compares how wide each side swings. Each call makes one PitchMeter and
// uses it for both sides, so transforms of a repeated stretch length are built once.
constexpr double rowEdgeSeconds = 0.010; // left out at each end of a row: its tick-0 changes
constexpr double silentBelowPeakDb = 40; // a row this far under the loudest holds no pitch
constexpr double vibratoFrameSeconds = 0.020;
constexpr double vibratoHopSeconds = 0.010;

// Cents above 1 Hz, so a difference of two results is an interval (100 cents is a semitone); for
// example 440 Hz gives 1200 * log2(440) ≈ 10537.6.
double cents(double frequency)
{
    return 1200 * std::log2(frequency);
}

// The pitch (cents over 1 Hz) of each frame of the segment [from, to) seconds.
std::vector<double> pitchTrack(PitchMeter& meter, const std::vector<float>& sound, double rate, double from,
                               double to, double low, double high)
{
    // At 44100 Hz this is 882 samples; frames start every 10 ms, so neighbours overlap by half.
    const auto frame = static_cast<size_t>(std::lround(vibratoFrameSeconds * rate));
    std::vector<double> track;
    // Only frames that end inside [from, to) are read; the start is truncated to a sample index.
    for (double at = from; at + vibratoFrameSeconds <= to; at += vibratoHopSeconds) {
        const double pitch = meter.precise(sound, static_cast<size_t>(at * rate), frame, low, high);
        // A frame whose pitch reads as 0 is dropped, so a track can be shorter than its frame
        // count or empty.
        if (pitch > 0)
            track.push_back(cents(pitch));
    }
    return track;
}

// Taking the 5th and 95th percentiles rather than the extremes keeps a few stray frames from
// setting the depth.
double depth(const std::vector<double>& track)
{
    return percentile(track, 0.95) - percentile(track, 0.05);
}

} // namespace

Verdict judgeRowPitch(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                      int rows, double rowSeconds, double low, double high, double toleranceCents)
{
    PitchMeter meter(rate);
    const auto rowLevel = [&](const std::vector<float>& sound, size_t first, size_t last) {
        return stretchLevel(sound, first, last);
    };
    std::vector<double> referenceLevels;
    for (int row = 0; row < rows; ++row)
        referenceLevels.push_back(rowLevel(reference, static_cast<size_t>(row * rowSeconds * rate),
                                           static_cast<size_t>((row + 1) * rowSeconds * rate)));
    // With no rows the list is empty and the loop below does nothing.
    const double loudest =
        referenceLevels.empty() ? 0 : *std::max_element(referenceLevels.begin(), referenceLevels.end());
    double worst = 0;
    int worstRow = -1, rowsCompared = 0;
    for (int row = 0; row < rows; ++row) {
        // Rows are left out by the reference's level only, so a row the render leaves silent is
        // still compared.
        if (referenceLevels[static_cast<size_t>(row)] < loudest - silentBelowPeakDb)
            continue;
        // For example, with rows of 0.12 s at 44100 Hz, row 2 starts at sample (0.24 + 0.01) *
        // 44100 = 11025, and every stretch is 0.10 * 44100 = 4410 samples long.
        const auto first = static_cast<size_t>((row * rowSeconds + rowEdgeSeconds) * rate);
        const auto length = static_cast<size_t>((rowSeconds - 2 * rowEdgeSeconds) * rate);
        const double heardPitch = meter.precise(heard, first, length, low, high);
        const double referencePitch = meter.precise(reference, first, length, low, high);
        // A row where the render shows no pitch counts as 1200 cents, an octave, apart.
        const double apart = heardPitch > 0 ? std::abs(cents(heardPitch) - cents(referencePitch)) : 1200;
        ++rowsCompared;
        // The worstRow check records the first compared row even when it is exactly in tune, so
        // the report always names a row once any was compared.
        if (apart > worst || worstRow < 0)
            worst = apart, worstRow = row;
    }
    // With no row compared the verdict fails and the text shows row -1.
    return {rowsCompared > 0 && worst <= toleranceCents,
            formatText("%d rows, pitch at most %.2f cents from FT2's (row %d; limit %.1f)", rowsCompared,
                       worst, worstRow, toleranceCents)};
}

Verdict judgeVibratoDepth(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                          const std::vector<std::pair<double, double>>& segments, double low, double high,
                          double toleranceCents)
{
    PitchMeter meter(rate);
    // The verdict starts passing and each segment can only clear it; with no segments it passes
    // and its text holds only the limit.
    Verdict verdict{true, ""};
    for (const auto& [from, to] : segments) {
        const std::vector<double> heardTrack = pitchTrack(meter, heard, rate, from, to, low, high);
        const std::vector<double> referenceTrack = pitchTrack(meter, reference, rate, from, to, low, high);
        const double heardDepth = depth(heardTrack), referenceDepth = depth(referenceTrack);
        // A segment where either side yields no pitch frame fails, whatever the depths.
        const bool agrees = !heardTrack.empty() && !referenceTrack.empty() &&
                            std::abs(heardDepth - referenceDepth) <= toleranceCents;
        verdict.passed = verdict.passed && agrees;
        verdict.detail +=
            formatText("%s%.2f-%.2f s: depth %.1f cents, FT2 %.1f", verdict.detail.empty() ? "" : "; ", from,
                       to, heardDepth, referenceDepth);
    }
    verdict.detail += formatText(" (limit %.1f apart)", toleranceCents);
    return verdict;
}

} // namespace ft2conformance
