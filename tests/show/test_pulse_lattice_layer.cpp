// Tests of the pulse lattice's jitter, offsets and wave sizes.
#include "show/layers/pulse_lattice_layer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "show/layers/lattice.h"

namespace {

TEST(PulseLattice, OnlyTheAllEvenCellsMoveTheOtherWay)
{
    int pulledBack = 0;
    // Every cell is visited. The offset's magnitude must always be the given 0.3, and only its
    // sign may vary.
    for (int32_t i = 0; i < latticeSize; ++i)
        for (int32_t j = 0; j < latticeSize; ++j)
            for (int32_t k = 0; k < latticeSize; ++k) {
                const float d = pulseCellOffset(i, j, k, 0.3f);
                ASSERT_EQ(std::fabs(d), 0.3f);
                if (d < 0) {
                    ++pulledBack;
                    EXPECT_TRUE(i % 2 == 0 && j % 2 == 0 && k % 2 == 0) << i << j << k;
                }
            }
    // 512 is 8 cubed, the count of all-even cells with eight even indices per axis. So every
    // all-even cell, and no other, is pulled back.
    EXPECT_EQ(pulledBack, 512);
}

TEST(PulseLattice, JitterWithoutPulseIsHalfCosineOfHalfTime)
{
    for (float t : {0.0f, 1.0f, 5.5f})
        EXPECT_FLOAT_EQ(pulseLatticeJitter(t, 0.3f, 0.0f), 0.5f * std::cos(0.5f * t));
    // At time 0 the jitter is 0.5 without pulse. A second argument of 0 with a pulse of 1 lowers
    // it to 0.375.
    EXPECT_FLOAT_EQ(pulseLatticeJitter(0.0f, 0.0f, 1.0f), 0.375f);
}

TEST(PulseLattice, GlowsStayWithinTheirSizeAndColourRanges)
{
    float largest = 0;
    for (int32_t i = 0; i < latticeSize; ++i)
        for (int32_t j = 0; j < latticeSize; ++j)
            for (int32_t k = 0; k < latticeSize; ++k) {
                const PulseWaves w = pulseWaves(2.2f, i, j, k);
                ASSERT_LE(std::fabs(w.a), 0.0375f);
                ASSERT_LE(std::fabs(w.b), 0.0625f);
                // The bounds add up to 0.175, and 16 × 0.175 = 2.8, the upper limit checked below.
                ASSERT_LE(std::fabs(w.c), 0.075f);
                largest = std::max(largest, w.a + w.b + w.c);
            }
    EXPECT_LE(largest * 16, 2.8f); // a glow is at most 2.8 units across
    // The lower limit shows that at time 2.2 some cell's three waves add up close to their peak
    // rather than cancelling.
    EXPECT_GT(largest * 16, 1.5f);
}

} // namespace
