// Tests of tools/ft2_conformance/judge_levels.cpp: silent, panlaw, panright and static.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"
#include "tools/ft2_conformance/judgements.h"

using namespace ft2conformance;
using namespace ft2fixture;

namespace {

// Pairs two channels at the fixture's 44.1 kHz rate.
StereoSound stereo(std::vector<float> left, std::vector<float> right)
{
    return {rate, std::move(left), std::move(right)};
}

// Converts decibels to an amplitude ratio: -6 dB is about 0.501 and +10 dB about 3.16.
double gainOf(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

} // namespace

TEST(JudgeLevels, SilentMeansNoFrameReachesTheLimit)
{
    // A sine of amplitude a is at 20 log10(a / sqrt 2) dBFS.
    const std::vector<float> quiet = tone(0.2, gainOf(-50) * std::sqrt(2.0), 1000, 1);
    const std::vector<float> silence(quiet.size(), 0.0f);
    EXPECT_TRUE(judgeSilent(stereo(quiet, silence), -45).passed);
    // Raising the -50 dBFS tone by 10 dB puts the right channel at -40 dBFS, which is above the
    // -45 limit, so the judgement fails.
    EXPECT_FALSE(judgeSilent(stereo(silence, scaled(quiet, gainOf(10))), -45).passed);
}

TEST(JudgeLevels, HardRightLeavesTheLeftFarBelow)
{
    const std::vector<float> right = silenced(tone(0.5, 0.5, 440), 0.2, 0.3);
    // 1/sqrt(255) puts the left channel about 24 dB below the right, which passes at a -6 limit. A
    // left only 3 dB down fails.
    EXPECT_TRUE(judgePanRight(stereo(scaled(right, 1 / std::sqrt(255.0)), right), -6).passed);
    EXPECT_FALSE(judgePanRight(stereo(scaled(right, gainOf(-3)), right), -6).passed);
}

TEST(JudgeLevels, ASteadyBuzzPassesAndPhasingDoesNot)
{
    const std::vector<float> steady = tone(1, 0.3, 440);
    std::vector<float> phasing = steady;
    const std::vector<float> drifting = tone(1, 0.3, 441.5);
    // Adding a tone 1.5 Hz away makes the sum swell and cancel 1.5 times a second, so its level
    // swings by more than the 3 dB allowed, unlike the single steady tone.
    for (size_t i = 0; i < phasing.size(); ++i)
        phasing[i] += drifting[i];
    EXPECT_TRUE(judgeSteadyLevel(stereo(steady, steady), 3).passed);
    EXPECT_FALSE(judgeSteadyLevel(stereo(phasing, phasing), 3).passed);
}

TEST(JudgeLevels, PanLawComparesEachRowsBalance)
{
    // Rows of 0.12 s: centred, then left 6 dB louder, then the right alone.
    const std::vector<float> note = tone(0.12, 0.4, 440);
    const std::vector<float> silence(note.size(), 0.0f);
    const StereoSound reference =
        stereo(joined(joined(note, note), silence), joined(joined(note, scaled(note, gainOf(-6))), note));
    // Halving both channels keeps every row's left-to-right balance, so the quieter copy passes
    // against the reference.
    EXPECT_TRUE(judgePanLaw(stereo(scaled(reference.left, 0.5), scaled(reference.right, 0.5)), reference, 3,
                            0.12, 1.2)
                    .passed);
    const StereoSound offInRowOne =
        stereo(reference.left, joined(joined(note, scaled(note, gainOf(-8))), note));
    EXPECT_FALSE(judgePanLaw(offInRowOne, reference, 3, 0.12, 1.2).passed);
}
