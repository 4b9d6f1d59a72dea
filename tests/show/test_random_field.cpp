// Tests for the generator, sine/cosine and the particle field (show/random_field.cpp).
#include <gtest/gtest.h>

#include <cmath>

#include "show/random_field.h"

namespace {

// Each test resets randomState to this seed first, because the generator keeps its state in a
// global.
constexpr uint32_t initialState = 0xD000D49Du;

TEST(NextRandom, StepsFromTheInitialStateWithEitherCarry)
{
    randomState = initialState;
    // The return value is the new state read as signed: 0x5DED9A78 is 1575852664. The argument
    // changes only the upper half here, since both states end in 9A78.
    EXPECT_EQ(nextRandom(0), 1575852664);
    EXPECT_EQ(randomState, 0x5DED9A78u);

    randomState = initialState;
    EXPECT_EQ(nextRandom(1), 908958328);
    EXPECT_EQ(randomState, 0x362D9A78u);
}

TEST(NextRandom, StateWithTopBitSetIsReturnedNegative)
{
    // Search a short run for a state with bit 31 set; the generator must return it signed.
    randomState = initialState;
    bool sawNegative = false;
    for (int i = 0; i < 64 && !sawNegative; ++i) {
        const int32_t r = nextRandom(0);
        // The return matches the state bit for bit, so a set bit 31 shows up as a negative int.
        EXPECT_EQ(static_cast<uint32_t>(r), randomState);
        if (randomState & 0x80000000u) {
            EXPECT_LT(r, 0);
            // C++ remainder keeps the dividend's sign, so a negative draw gives a remainder from
            // -449 to 0, and ranges built with % reach below their offset.
            EXPECT_LE(r % 450, 0);
            sawNegative = true;
        }
    }
    EXPECT_TRUE(sawNegative);
}

TEST(SineCosine, KeepDoublePrecisionOfTheFloatArgument)
{
    const float angle = 0.1f;
    EXPECT_EQ(sine(angle), std::sin(static_cast<double>(angle)));
    EXPECT_EQ(cosine(angle), std::cos(static_cast<double>(angle)));
    // 0.1f is a value where the double sine differs from the float sine widened afterwards, so
    // this catches a float computation.
    EXPECT_NE(sine(angle), static_cast<double>(std::sin(angle))); // not rounded to float
}

TEST(FieldRadius, LiftsDrawsBelowFiveByTwiceTheDepth)
{
    const struct {
        int32_t draw;
        float radius;
    } cases[] = {{-1599, 16.01f}, {499, 36.99f}, {500, 5.0f}, {1599, 15.99f}, {0, 32.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(fieldRadius(c.draw), c.radius, 1e-4) << "draw " << c.draw;
    }
}

class ParticleFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        randomState = initialState;
        // Reseeding before the build makes every test see the same field.
        buildParticleField();
    }
};

TEST_F(ParticleFieldTest, FirstElevationFollowsFromTheFirstDraw)
{
    // 17.8 is the elevation the first draw after the seed yields.
    EXPECT_NEAR(particleElevation[0], 17.8f, 1e-5);
}

TEST_F(ParticleFieldTest, EveryValueLiesInItsSymmetricRange)
{
    float lowest[3] = {0, 0, 0};
    for (int i = 0; i < maxParticles; ++i) {
        // Elements before 340 use the wide elevation band of ±44.9, and the rest the narrow ±1.9
        // band.
        const float elevationLimit = i < 340 ? 44.9f : 1.9f;
        EXPECT_LE(std::fabs(particleElevation[i]), elevationLimit + 1e-4f) << i;
        EXPECT_GE(particleAzimuth[i], 110.1f - 1e-4f);
        EXPECT_LE(particleAzimuth[i], 249.9f + 1e-4f);
        EXPECT_GE(particleGlowSize[i], -3.99f - 1e-4f);
        EXPECT_LE(particleGlowSize[i], 11.99f + 1e-4f);
        EXPECT_GE(particleDepth[i], -11.99f - 1e-4f);
        EXPECT_LE(particleDepth[i], 19.99f + 1e-4f);
        EXPECT_GE(particleScale[i], -0.499f - 1e-5f);
        EXPECT_LE(particleScale[i], 0.899f + 1e-5f);
        // x and y lie on an ellipse of the element's radius, squashed to 0.625 in y.
        const double radius = std::hypot(particleX[i], particleY[i] / 0.625);
        EXPECT_GE(radius, 5.0 - 1e-3) << i;
        EXPECT_LE(radius, 36.99 + 1e-3) << i;
        // No radius lies strictly between 15.99 and 16.01. Unlifted radii stop at 15.99, and
        // lifted ones start at 16.01.
        EXPECT_FALSE(radius > 15.99 + 1e-3 && radius < 16.01 - 1e-3) << i;
        lowest[0] = std::fmin(lowest[0], particleElevation[i]);
        // Subtracting each range's centre leaves the signed remainder: depth spans 4 ± 15.99 and
        // scale spans 0.2 ± 0.699.
        lowest[1] = std::fmin(lowest[1], particleDepth[i] - 4.0f);
        lowest[2] = std::fmin(lowest[2], particleScale[i] - 0.2f);
    }
    // The remainders keep the draw's sign, so each range reaches below its offset.
    for (float low : lowest) {
        EXPECT_LT(low, 0.0f);
    }
}

TEST_F(ParticleFieldTest, NarrowElevationBandStartsAtElement340)
{
    bool wideBeforeBoundary = false;
    for (int i = 300; i < 340; ++i) {
        // At least one element from 300 to 339 must be outside the narrow band, so the wide band
        // runs right up to 340.
        wideBeforeBoundary = wideBeforeBoundary || std::fabs(particleElevation[i]) > 1.9f;
    }
    EXPECT_TRUE(wideBeforeBoundary);
}

TEST_F(ParticleFieldTest, RebuildingGivesANewFieldBecauseTheStateCarriesOn)
{
    float first[maxParticles];
    for (int i = 0; i < maxParticles; ++i) {
        first[i] = particleX[i];
    }
    // There is no reseed here, so this build draws on from where the first one left the state.
    buildParticleField();
    int same = 0;
    for (int i = 0; i < maxParticles; ++i) {
        same += first[i] == particleX[i];
    }
    // A few equal values can occur by chance. Fewer than 8 matches shows that a new field was
    // built.
    EXPECT_LT(same, 8);
}

} // namespace
