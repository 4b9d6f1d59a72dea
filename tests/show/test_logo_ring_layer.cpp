// Tests of the logo ring's radius and cell angles.
#include "show/layers/logo_ring_layer.h"

#include <gtest/gtest.h>

#include "show/layers/logo_extrude_layer.h"

namespace {

TEST(LogoRing, RadiusIsSevenAndAHalfBetweenPulses)
{
    EXPECT_FLOAT_EQ(logoRingRadius(1.234f, 0.0f), 7.5f);
    EXPECT_FLOAT_EQ(logoRingRadius(0.0f, 1.0f), 7.875f);
    EXPECT_NEAR(logoRingRadius(3.14159265f / 16, 1.0f), 7.125f, 1e-6);
}

TEST(LogoRing, LinesRunFourDegreeStepsDownFromMinusThirtyTwo)
{
    EXPECT_EQ(logoRingLatitude(0), -32.0f); // never drawn: the logo starts with a line break
    EXPECT_EQ(logoRingLatitude(1), -24.0f);
    EXPECT_EQ(logoRingLatitude(6), 16.0f);
    EXPECT_EQ(logoRingLongitude(0), 0.0f);
    EXPECT_EQ(logoRingLongitude(43), 172.0f);
}

TEST(LogoExtrude, BlockSwaysAboutItsCentredPosition)
{
    EXPECT_FLOAT_EQ(logoExtrudeLeft(0.0f, 44), 17 - 19.25f);
    EXPECT_NEAR(logoExtrudeLeft(3.14159265f / 0.375f, 44), -17 - 19.25f, 1e-4);
}

} // namespace
