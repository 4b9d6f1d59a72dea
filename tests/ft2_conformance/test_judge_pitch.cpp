// Tests of tools/ft2_conformance/judge_pitch.cpp: rowpitch and vibdepth.
#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixture.h"
#include "tools/ft2_conformance/judgements.h"

using namespace ft2conformance;
using namespace ft2fixture;

namespace {

// Rows of 0.12 s, each a few cents sharper than the last, one row `offCents` off.
std::vector<float> rows(int offRow, double offCents)
{
    std::vector<float> sound;
    for (int row = 0; row < 6; ++row) {
        // Row r sits 3r cents above 130.81 Hz, plus offCents in the off row. With offRow -1 no row
        // is off, so for example row 5 is 15 cents up.
        const double cents = 3.0 * row + (row == offRow ? offCents : 0);
        sound = joined(sound, tone(0.12, 0.4, 130.81 * std::pow(2.0, cents / 1200)));
    }
    return sound;
}

std::vector<float> vibrato(double depthCents)
{
    return toneOf(2, 0.4, [depthCents](double t) {
        // The pitch swings around 150 Hz by up to depthCents cents, five times a second.
        return 150 * std::pow(2.0, depthCents / 1200 * std::sin(2 * pi * 5 * t));
    });
}

} // namespace

TEST(JudgePitch, RowPitchHoldsEveryRowToTheTolerance)
{
    EXPECT_TRUE(judgeRowPitch(rows(-1, 0), rows(-1, 0), rate, 6, 0.12, 120, 140, 2).passed);
    // A 1 cent error in row 3 passes and a 5 cent error fails, at a tolerance of 2.
    EXPECT_TRUE(judgeRowPitch(rows(3, 1), rows(-1, 0), rate, 6, 0.12, 120, 140, 2).passed);
    EXPECT_FALSE(judgeRowPitch(rows(3, 5), rows(-1, 0), rate, 6, 0.12, 120, 140, 2).passed);
    // Silencing 0.24 to 0.36 s blanks row 2 completely, so that row has no pitch to compare.
    EXPECT_FALSE(
        judgeRowPitch(silenced(rows(-1, 0), 0.24, 0.36), rows(-1, 0), rate, 6, 0.12, 120, 140, 2).passed);
}

TEST(JudgePitch, VibratoDepthsMustAgree)
{
    const std::vector<std::pair<double, double>> segments{{0.2, 1.0}, {1.0, 1.8}};
    EXPECT_TRUE(judgeVibratoDepth(vibrato(40), vibrato(40), rate, segments, 100, 200, 10).passed);
    // A depth of 36 cents against 40 passes at a tolerance of 10, while 10 cents against 40 fails.
    EXPECT_TRUE(judgeVibratoDepth(vibrato(36), vibrato(40), rate, segments, 100, 200, 10).passed);
    EXPECT_FALSE(judgeVibratoDepth(vibrato(10), vibrato(40), rate, segments, 100, 200, 10).passed);
}
