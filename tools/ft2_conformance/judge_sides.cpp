// judge_sides.cpp: lr, one side of the render against FT2's recording of the same notes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/ft2_conformance/judgements.h"
#include "tools/ft2_conformance/pitch_meter.h"
#include "tools/ft2_conformance/sound_measures.h"
#include "tools/ft2_conformance/text_format.h"

namespace ft2conformance {

namespace {

// Judges one side of a render against FT2's recording of it, by loudness and by pitch separately,
// then joins both into one verdict. compareLoudness builds 10 ms envelopes and removes the median
// level difference of the frames where both sound. It then measures the mean remaining difference,
// and the share over 5 dB, across the frames where either sounds. comparePitch reads the dominant
// pitch of each 20 ms frame where both are within 30 dB of their own peaks. For low notes it
// re-reads the pitch from a longer window, then counts the frames within 0.35 semitone. With the
// default limits, two silent sides pass, since every figure stays at zero and the pitch share is
// 1.
constexpr double loudnessFrameSeconds = 0.010;
constexpr double pitchFrameSeconds = 0.020;
// A 20 ms frame holds a single period of these modules' lowest notes (about 50 Hz), too
// little to read a pitch to 0.35 semitone: a low frame's pitch is read again from the stretch
// around it that holds 4 periods, up to 4 frames (longer, retriggers would smear higher notes).
constexpr double periodsWanted = 4;
constexpr size_t longestPitchWindowFrames = 4;
// floorEnvelope uses this to treat frames far under each envelope's own peak as silent.
constexpr double floorBelowPeakDb = 40;
// The verdict text in compareSides says "5 dB" outright, so changing this value means changing
// that text too.
constexpr double farDb = 5;
constexpr double pitchFrameBelowPeakDb = 30; // a pitch is read where both are this loud
// Band in Hz searched for the dominant pitch of each frame.
constexpr double lowestPitch = 30, highestPitch = 15000;
// 0.35 semitone is 35 cents.
constexpr double pitchToleranceSemitones = 0.35;
constexpr double pitchAgreementWanted = 0.85;

struct LoudnessAgreement {
    bool anyBoth = false;  // a frame where both sound
    bool anySound = false; // a frame where either does
    // The median of heard minus reference level, in dB, over frames where both sound, so a steady
    // gain difference is not held against the render.
    double offset = 0;
    // The mean absolute difference left after the offset is removed, over frames where either side
    // sounds.
    double meanDifference = 0;
    double farShare = 0;
    // -1 means no frame was more than farDb apart.
    double firstFarSeconds = -1;
};

LoudnessAgreement compareLoudness(const std::vector<float>& heard, const std::vector<float>& reference,
                                  double rate)
{
    const auto frame = static_cast<size_t>(std::lround(loudnessFrameSeconds * rate));
    const FlooredEnvelope a = floorEnvelope(loudnessEnvelope(heard, frame), floorBelowPeakDb);
    const FlooredEnvelope b = floorEnvelope(loudnessEnvelope(reference, frame), floorBelowPeakDb);
    // Only the length of the shorter envelope is compared; the longer one's tail is ignored.
    const size_t frames = std::min(a.levels.size(), b.levels.size());
    LoudnessAgreement agreement;
    std::vector<double> bothDifferences;
    for (size_t i = 0; i < frames; ++i)
        if (a.sounds(i) && b.sounds(i))
            bothDifferences.push_back(a.levels[i] - b.levels[i]);
    agreement.anyBoth = !bothDifferences.empty();
    agreement.offset = percentile(bothDifferences, 0.5);
    size_t counted = 0, far = 0;
    double sum = 0;
    for (size_t i = 0; i < frames; ++i) {
        // A frame where only one side sounds still counts, with the other side's floored level, so
        // a missing or extra note shows as a large difference.
        if (!a.sounds(i) && !b.sounds(i))
            continue;
        const double difference = std::abs(a.levels[i] - b.levels[i] - agreement.offset);
        ++counted;
        sum += difference;
        if (difference > farDb) {
            ++far;
            if (agreement.firstFarSeconds < 0)
                agreement.firstFarSeconds = static_cast<double>(i) * loudnessFrameSeconds;
        }
    }
    agreement.anySound = counted != 0;
    agreement.meanDifference = counted ? sum / static_cast<double>(counted) : 0;
    agreement.farShare = counted ? static_cast<double>(far) / static_cast<double>(counted) : 0;
    return agreement;
}

struct PitchAgreement {
    size_t frames = 0;
    size_t agreeing = 0;
    double firstMissSeconds = -1;
    // With no frame compared the share is 1, so silence alone never fails the pitch test.
    double share() const { return frames ? static_cast<double>(agreeing) / static_cast<double>(frames) : 1; }
};

// Where frame i's pitch window starts: centred on the frame, kept inside the sound.
size_t pitchWindowStart(size_t i, size_t frame, size_t window, size_t length)
{
    // For example, with frame 882, i = 10 and window 3528, the centre is 9261 and the start is
    // 7497. Frame 0 would start at 0, and a start that would run past the end is pulled back to
    // length - window.
    const size_t centre = i * frame + frame / 2;
    const size_t centred = centre >= window / 2 ? centre - window / 2 : 0;
    return std::min(centred, length >= window ? length - window : 0);
}

PitchAgreement comparePitch(const std::vector<float>& heard, const std::vector<float>& reference, double rate)
{
    const auto frame = static_cast<size_t>(std::lround(pitchFrameSeconds * rate));
    const std::vector<double> a = loudnessEnvelope(heard, frame), b = loudnessEnvelope(reference, frame);
    const size_t frames = std::min(a.size(), b.size());
    // Unlike compareLoudness, each side is gated at 30 dB under its own peak, directly on the raw
    // envelope.
    const double aFloor = (a.empty() ? 0 : *std::max_element(a.begin(), a.end())) - pitchFrameBelowPeakDb;
    const double bFloor = (b.empty() ? 0 : *std::max_element(b.begin(), b.end())) - pitchFrameBelowPeakDb;
    const size_t length = std::min(heard.size(), reference.size());
    PitchMeter meter(rate);
    PitchAgreement agreement;
    for (size_t i = 0; i < frames; ++i) {
        if (a[i] < aFloor || b[i] < bFloor)
            continue;
        double aPitch = meter.dominant(heard, i * frame, frame, lowestPitch, highestPitch);
        double bPitch = meter.dominant(reference, i * frame, frame, lowestPitch, highestPitch);
        const double lowest = std::min(aPitch, bPitch);
        // This holds periodsWanted periods of the lower of the two pitches, rounded up to whole
        // frames and kept between 1 and 4 frames. At 44100 Hz with frame 882 and a 50 Hz note, 4 *
        // 44100 / 50 = 3528 samples, which is 4 frames; a 200 Hz note needs only 1 frame.
        const size_t window =
            frame *
            static_cast<size_t>(std::clamp(std::ceil(periodsWanted * rate / std::max(lowest, 1.0) / frame),
                                           1.0, static_cast<double>(longestPitchWindowFrames)));
        // The window is re-read only when the lower pitch is under 200 Hz, where 4 periods outlast
        // 20 ms, and only when both sounds are long enough to hold it.
        if (lowest > 0 && window > frame && window <= length) {
            const size_t first = pitchWindowStart(i, frame, window, length);
            aPitch = meter.dominant(heard, first, window, lowestPitch, highestPitch);
            bPitch = meter.dominant(reference, first, window, lowestPitch, highestPitch);
        }
        // Frames where either side reads no pitch are skipped, not counted as misses.
        if (aPitch <= 0 || bPitch <= 0)
            continue;
        ++agreement.frames;
        // For example, 450 Hz against 440 Hz is 12 * log2(450 / 440) ≈ 0.39 semitone, which is a
        // miss.
        if (std::abs(12 * std::log2(aPitch / bPitch)) <= pitchToleranceSemitones)
            ++agreement.agreeing;
        else if (agreement.firstMissSeconds < 0)
            agreement.firstMissSeconds = static_cast<double>(i) * pitchFrameSeconds;
    }
    return agreement;
}

} // namespace

Verdict compareSides(const std::vector<float>& heard, const std::vector<float>& reference, double rate,
                     const SideLimits& limits)
{
    const LoudnessAgreement loudness = compareLoudness(heard, reference, rate);
    const PitchAgreement pitch = comparePitch(heard, reference, rate);
    Verdict verdict;
    verdict.detail =
        formatText("loudness %.2f dB apart on average, %.1f%% of frames over 5 dB; pitch agrees in "
                   "%.1f%% of %zu frames",
                   loudness.meanDifference, 100 * loudness.farShare, 100 * pitch.share(), pitch.frames);
    // Frames where either side sounds exist, but none where both do.
    if (loudness.anySound && !loudness.anyBoth)
        verdict.detail += "; the two never sound together";
    if (loudness.firstFarSeconds >= 0)
        verdict.detail += formatText("; loudness first over 5 dB apart at %.2f s", loudness.firstFarSeconds);
    if (pitch.firstMissSeconds >= 0)
        verdict.detail += formatText("; pitch first apart at %.2f s", pitch.firstMissSeconds);
    // If anything sounds at all, both sides must sound together at least once, besides meeting the
    // three limits.
    verdict.passed = loudness.anyBoth == loudness.anySound &&
                     loudness.meanDifference < limits.meanDifference &&
                     loudness.farShare <= limits.farShare && pitch.share() >= pitchAgreementWanted;
    return verdict;
}

} // namespace ft2conformance
