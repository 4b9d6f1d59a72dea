// Tests of tools/ft2_conformance/pitch_meter.cpp: spectral peaks, coarse and precise.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"
#include "tools/ft2_conformance/pitch_meter.h"

using namespace ft2conformance;
using namespace ft2fixture;

namespace {

// Gives the distance in semitones: for example, 880 Hz against 440 Hz gives 12. The tests allow a
// tenth of a semitone.
double semitones(double a, double b)
{
    return 12 * std::log2(a / b);
}

} // namespace

TEST(PitchMeter, FindsTheDominantPitchOfAFrame)
{
    PitchMeter meter(rate);
    for (const double pitch : {110.0, 261.6, 440.0, 3520.0}) {
        const std::vector<float> sound = tone(0.1, 0.5, pitch);
        EXPECT_NEAR(semitones(meter.dominant(sound, 441, 882, 30, 15000), pitch), 0, 0.1) << pitch;
    }
}

TEST(PitchMeter, ReadsAPitchInRangeToAFractionOfACent)
{
    PitchMeter meter(rate);
    // The fourth harmonic, not the range's, is the loudest: the range picks the fundamental.
    const std::vector<float> sound = tone(0.1, 0.2, 130.81, 1);
    std::vector<float> mixed = sound;
    const std::vector<float> high = tone(0.1, 0.6, 523.24, 1);
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] += high[i];
    // The 523.24 Hz tone is three times louder but lies outside 120 to 140 Hz, so the search range
    // picks out 130.81 Hz. The mix is allowed 0.2 cent of error and the pure tone 0.05.
    EXPECT_NEAR(1200 * std::log2(meter.precise(mixed, 441, 3528, 120, 140) / 130.81), 0, 0.2);
    EXPECT_NEAR(1200 * std::log2(meter.precise(sound, 441, 3528, 120, 140) / 130.81), 0, 0.05);
}

TEST(PitchMeter, GivesNoPitchForSilenceOrAStretchPastTheEnd)
{
    PitchMeter meter(rate);
    EXPECT_EQ(meter.dominant(std::vector<float>(4410, 0.0f), 0, 882, 30, 15000), 0);
    // A 0.01 s tone has only 441 samples, fewer than the 882 the call names, so like silence it
    // gives 0.
    EXPECT_EQ(meter.precise(tone(0.01, 0.5, 440), 0, 882, 30, 15000), 0);
}
