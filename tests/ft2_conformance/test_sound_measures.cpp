// Tests of tools/ft2_conformance/sound_measures.cpp: levels and percentiles.
#include <gtest/gtest.h>

#include "tools/ft2_conformance/sound_measures.h"

using namespace ft2conformance;

TEST(SoundMeasures, LevelsAreRmsInDecibelsOfWholeFrames)
{
    const std::vector<float> square{1, -1, 1, -1, 0.5f, -0.5f, 0.5f, -0.5f, 1};
    const std::vector<double> levels = loudnessEnvelope(square, 4);
    ASSERT_EQ(levels.size(), 2u); // the ninth sample makes no whole frame
    EXPECT_NEAR(levels[0], 0, 1e-9);
    EXPECT_NEAR(levels[1], -6.0206, 1e-3);
    EXPECT_EQ(stretchLevel(std::vector<float>(8, 0.0f), 0, 8), -200);
    EXPECT_EQ(stretchLevel(square, 9, 20), -200); // nothing there
}

TEST(SoundMeasures, PercentilesInterpolate)
{
    EXPECT_DOUBLE_EQ(percentile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(percentile({4, 1, 3, 2}, 1.0), 4);
    EXPECT_DOUBLE_EQ(percentile({7}, 0.05), 7);
    EXPECT_DOUBLE_EQ(percentile({}, 0.5), 0);
}

TEST(SoundMeasures, AFloorUnderThePeakRaisesTheQuietFrames)
{
    const FlooredEnvelope loud = floorEnvelope({-10, -30, -80}, 40);
    EXPECT_EQ(loud.floor, -50);
    EXPECT_EQ(loud.levels, (std::vector<double>{-10, -30, -50}));
    EXPECT_TRUE(loud.sounds(1));
    EXPECT_FALSE(loud.sounds(2));
    EXPECT_EQ(floorEnvelope({-200, -200}, 40).floor, -100); // silence sounds nowhere
}
