// Tests of the star dome's radius, twinkle phase and size skip.
#include "show/layers/star_dome_layer.h"

#include <gtest/gtest.h>

namespace {

TEST(StarDome, ShrinksAndSpeedsUpFromOrderSix)
{
    struct Case {
        int32_t order;
        float radius;
        float phase; // at showTime 8
    };
    const Case cases[] = {{-1, 232, 2}, {0, 232, 2}, {5, 232, 2}, {6, 208, 8}, {14, 208, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(starDomeRadius(c.order), c.radius) << c.order;
        EXPECT_EQ(starDomePhase(c.order, 8.0f), c.phase) << c.order;
    }
}

TEST(StarDome, GlowSizeFollowsItsOwnSinePhase)
{
    // Element 0 at phase 0 has size exactly 0, which the layer skips.
    EXPECT_EQ(starGlowSize(0, 0.0f, 10.0f), 0.0f);
    EXPECT_NEAR(starGlowSize(1, 0.0f, 10.0f), 10 * 0.8414710, 1e-5);
    // A negative glowSize of the field flips the sign: that glow shows in the other half.
    EXPECT_LT(starGlowSize(1, 0.0f, -3.0f), 0.0f);
    EXPECT_GT(starGlowSize(4, 0.0f, -3.0f), 0.0f); // sine(4) < 0
}

} // namespace
