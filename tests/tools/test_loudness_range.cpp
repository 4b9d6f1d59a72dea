// test_loudness_range.cpp: K-weighted short-term loudness against the calibration tone,
// and the loudness range with its two gates.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/songstat/loudness_range.h"

using namespace songstat;

namespace {

constexpr double twoPi = 6.283185307179586;

// A 997 Hz tone on both sides at the given dBFS peak level for each stretch of seconds.
SongRender tones(const std::vector<std::pair<double, double>>& stretches)
{
    SongRender song;
    for (const auto& [seconds, db] : stretches) {
        const double amplitude = 32768 * std::pow(10.0, db / 20);
        for (int i = 0; i < static_cast<int>(seconds * frameRate); ++i) {
            const auto value =
                static_cast<float>(amplitude * std::sin(twoPi * 997 * double(song.left.size()) / frameRate));
            song.left.push_back(value);
            song.right.push_back(value);
        }
    }
    return song;
}

} // namespace

TEST(LoudnessRange, ACalibrationToneIsAsLoudAsItsLevel)
{
    // A 1 kHz tone at -23 dBFS on both sides reads -23 LUFS.
    const SongRender song = tones({{5, -23}});
    const std::vector<double> loudness = shortTermLoudness(song, wholeSong(song));
    ASSERT_EQ(loudness.size(), 21u); // windows starting at 0, 0.1, ..., 2.0 s
    for (double l : loudness)
        EXPECT_NEAR(l, -23.0, 0.1);
    EXPECT_NEAR(loudnessRange(loudness), 0.0, 0.05);
}

TEST(LoudnessRange, SpansTwoLevelsAndFollowsTheSpan)
{
    const SongRender song = tones({{10, -20}, {10, -30}});
    EXPECT_NEAR(loudnessRange(shortTermLoudness(song, wholeSong(song))), 10.0, 0.2);
    const Span firstHalf{0, static_cast<int64_t>(10 * frameRate)};
    EXPECT_NEAR(loudnessRange(shortTermLoudness(song, firstHalf)), 0.0, 0.05);
}

TEST(LoudnessRange, LeavesOutNearSilenceAndWhatIsFarUnderTheMean)
{
    std::vector<double> values(50, -20.0);
    values.insert(values.end(), 50, -30.0);
    EXPECT_NEAR(loudnessRange(values), 10.0, 1e-9);
    values.insert(values.end(), 100, -75.0); // under the absolute gate
    values.insert(values.end(), 30, -45.0);  // more than 20 LU under the others' mean
    EXPECT_NEAR(loudnessRange(values), 10.0, 1e-9);
    EXPECT_EQ(loudnessRange({-80.0, -90.0}), 0.0);
}
