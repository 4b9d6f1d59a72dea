// Tests of the tower's glow radii and the size threshold that hides the narrow parts.
#include "show/layers/spiral_tower_layer.h"

#include <gtest/gtest.h>

namespace {

TEST(SpiralTower, RadiiStayBetweenTwoAndAHalfAndFiveAndAHalf)
{
    float lowest = 10;
    float highest = 0;
    for (float t : {0.0f, 1.3f, 7.9f, 40.0f})
        for (int32_t ring = 0; ring < towerRings; ++ring)
            for (int32_t glow = 0; glow < towerRingSprites; ++glow) {
                const float r = towerGlowRadius(ring, glow, t);
                lowest = std::min(lowest, r);
                highest = std::max(highest, r);
            }
    EXPECT_GE(lowest, 2.5f - 1e-5f);
    EXPECT_LE(highest, 5.5f + 1e-5f);
    EXPECT_LT(lowest, 2.7f); // the range is used, not a constant radius
    EXPECT_GT(highest, 5.3f);
}

TEST(SpiralTower, GlowsAtRadiusThreeAndAThirdOrLessAreNotDrawn)
{
    EXPECT_LE(towerGlowSize(2.5f), 0.0f);
    EXPECT_LE(towerGlowSize(3.333f), 0.0f);
    EXPECT_GT(towerGlowSize(3.334f), 0.0f);
    EXPECT_FLOAT_EQ(towerGlowSize(5.5f), 0.1625f);
}

TEST(SpiralTower, FiveRadiusWavesRunRoundEveryRing)
{
    // Count the rises of the radius around one ring: one per wave.
    int rises = 0;
    for (int32_t glow = 0; glow < towerRingSprites; ++glow) {
        const float here = towerGlowRadius(3, glow, 2.0f);
        const float next = towerGlowRadius(3, (glow + 1) % towerRingSprites, 2.0f);
        const float after = towerGlowRadius(3, (glow + 2) % towerRingSprites, 2.0f);
        rises += here >= next && next < after;
    }
    EXPECT_EQ(rises, 5);
}

} // namespace
