// test_dynamics.cpp: the peak against the integrated loudness, bar crests, band shares and
// the side signal against the mid, on signals made here.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/songstat/dynamics.h"
#include "tools/songstat/loudness_range.h"

using namespace songstat;

namespace {

constexpr double twoPi = 6.283185307179586;

// Seconds of a tone of the frequency at the dBFS peak, left and right scaled by the gains.
SongRender tone(double seconds, double hertz, double db, double leftGain = 1, double rightGain = 1)
{
    SongRender song;
    const double amplitude = 32768 * std::pow(10.0, db / 20);
    for (int i = 0; i < static_cast<int>(seconds * frameRate); ++i) {
        const double value = amplitude * std::sin(twoPi * hertz * i / frameRate);
        song.left.push_back(static_cast<float>(value * leftGain));
        song.right.push_back(static_cast<float>(value * rightGain));
    }
    return song;
}

} // namespace

TEST(Dynamics, IntegratedLoudnessGatesOutTheQuietPartsAndPeakToLoudnessFollows)
{
    // A 997 Hz tone at -23 dBFS reads -23 LUFS; a stretch 30 dB quieter falls under the
    // relative gate; only the windows across the step, partly loud, pull it down a little.
    SongRender song = tone(4, 997, -23);
    const SongRender quiet = tone(4, 997, -53);
    song.left.insert(song.left.end(), quiet.left.begin(), quiet.left.end());
    song.right.insert(song.right.end(), quiet.right.begin(), quiet.right.end());
    EXPECT_NEAR(integratedLoudness(song, wholeSong(song)), -23.0, 0.25);
    EXPECT_NEAR(peakToLoudnessDb(song, wholeSong(song)), 0.0, 0.25);
    EXPECT_DOUBLE_EQ(integratedLoudness(SongRender{{0, 0}, {0, 0}, {}}, {0, 2}), -70.0);
}

TEST(Dynamics, TheMedianBarCrestLeavesOutSilentBars)
{
    // Three bars: a sine (crest 3 dB), a click on silence, and silence.
    SongRender song = tone(0.3, 441, -6);
    const size_t barFrames = song.left.size();
    song.left.resize(3 * barFrames, 0);
    song.right.resize(3 * barFrames, 0);
    song.left[barFrames + 10] = song.right[barFrames + 10] = 16000;
    song.left[barFrames + 11] = song.right[barFrames + 11] = 16000;
    for (int b = 0; b < 3; ++b)
        song.rows.push_back({0, 16 * b, static_cast<int64_t>(b * barFrames)});
    const double clickCrest = 10 * std::log10(double(barFrames) / 2);
    EXPECT_NEAR(medianBarCrestDb(song), (3.01 + clickCrest) / 2, 0.05);
}

TEST(Dynamics, BandSharesAndTheSideAgainstTheMid)
{
    SongRender song = tone(1, 3000, -12);
    const SongRender low = tone(1, 500, -12);
    for (size_t i = 0; i < song.left.size(); ++i) {
        song.left[i] += low.left[i];
        song.right[i] += low.right[i];
    }
    EXPECT_NEAR(bandShare(song, wholeSong(song), brightBand), 0.5, 0.01);
    EXPECT_DOUBLE_EQ(sideToMid(song, wholeSong(song)), 0.0);
    const SongRender left = tone(1, 500, -12, 1, 0);
    EXPECT_NEAR(sideToMid(left, wholeSong(left)), 1.0, 1e-6);
    const SongRender panned = tone(1, 500, -12, 0.75, 0.25);
    EXPECT_NEAR(sideToMid(panned, wholeSong(panned)), 0.5, 1e-6);
}
