// Tests of the cube shell's surface cells, spacing and twisted layer pitch.
#include "show/layers/cube_shell_layer.h"

#include <gtest/gtest.h>

#include "show/layers/lattice.h"

namespace {

// The bound 15 assumes a 16-wide lattice. A cell is interior only when all three indices lie in
// 1..14, and every other cell must be reported as surface.
TEST(CubeShell, SkipsExactlyTheInteriorCells)
{
    int surface = 0;
    for (int32_t i = 0; i < latticeSize; ++i)
        for (int32_t j = 0; j < latticeSize; ++j)
            for (int32_t k = 0; k < latticeSize; ++k) {
                const bool inside = i > 0 && i < 15 && j > 0 && j < 15 && k > 0 && k < 15;
                EXPECT_EQ(cubeCellOnSurface(i, j, k), !inside) << i << j << k;
                surface += cubeCellOnSurface(i, j, k);
            }
    EXPECT_EQ(surface, 1352); // 16^3 - 14^3
}

// With no pulse, the first argument (1.7 here) has no effect on the spacing. A pulse of 1 adds
// 0.0625 to the resting 0.625.
TEST(CubeShell, SpacingBreathesOnlyWithThePulse)
{
    EXPECT_FLOAT_EQ(cubeShellSpacing(1.7f, 0.0f), 0.625f);
    EXPECT_FLOAT_EQ(cubeShellSpacing(0.0f, 1.0f), 0.6875f);
}

TEST(CubeShell, TwistedLayersNarrow)
{
    const float v = 0.625f;
    EXPECT_FLOAT_EQ(cubeLayerPitch(0, v), v);
    EXPECT_NEAR(cubeLayerPitch(45, v), v * 0.5f, 1e-6);
    EXPECT_NEAR(cubeLayerPitch(-90, v), 0.0f, 1e-6);
}

// The twist is the step times (layer - 8): 2.5 * -8 = -20, layer 8 is untwisted, and 2.5 * 7 =
// 17.5.
TEST(CubeShell, TwistRunsFromMinusEightToPlusSevenSteps)
{
    EXPECT_FLOAT_EQ(cubeLayerTwist(2.5f, 0), -20.0f);
    EXPECT_FLOAT_EQ(cubeLayerTwist(2.5f, 8), 0.0f);
    EXPECT_FLOAT_EQ(cubeLayerTwist(2.5f, 15), 17.5f);
}

} // namespace
