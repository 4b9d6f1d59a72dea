// test_glow_sheet.cpp: the glow sheet's four pictures sit in their regions and fade to
// black before the region edges, where linear filtering would otherwise show a seam.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/glow_sheet.h"

using namespace assetgen;

namespace {

const Picture& sheet()
{
    static const Picture picture = drawGlowSheet();
    return picture;
}

int brightness(const Rgb& c)
{
    return c.r + c.g + c.b;
}

const AtlasRect regions[] = {glowCellRect, dotRect, arrowRect, sphereRect};

} // namespace

TEST(GlowSheet, IsBlackOutsideTheRegionsAndOnEveryRegionsBorder)
{
    for (int32_t y = 0; y < sheet().height; ++y)
        for (int32_t x = 0; x < sheet().width; ++x) {
            bool interior = false;
            for (const AtlasRect& r : regions)
                interior =
                    interior || (x > r.x && y > r.y && x < r.x + r.width - 1 && y < r.y + r.height - 1);
            if (!interior) {
                ASSERT_EQ(sheet().at(x, y), black) << x << ", " << y;
            }
        }
}

TEST(GlowSheet, GlowIsBlackFromItsRadiusOutward)
{
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if (std::hypot(x + 0.5 - 32, y + 0.5 - 32) >= glowRadius) {
                ASSERT_EQ(sheet().at(x, y), black) << x << ", " << y;
            }
}

TEST(GlowSheet, GlowHasAWhiteCentreAndAWarmHaloThatFadesOutward)
{
    const Rgb centre = sheet().at(31, 31);
    EXPECT_GE(std::min({centre.r, centre.g, centre.b}), 235);
    const Rgb halo = sheet().at(32 + 14, 32);
    EXPECT_GT(halo.r, halo.g);
    EXPECT_GT(halo.g, halo.b);
    EXPECT_GT(halo.r, 30);
    for (int32_t x = 33; x < 64; ++x)
        EXPECT_LE(brightness(sheet().at(x, 32)), brightness(sheet().at(x - 1, 32))) << x;
}

TEST(GlowSheet, DotIsBlueWhite)
{
    const Rgb centre = sheet().at(dotRect.x + 6, dotRect.y + 6);
    EXPECT_GE(centre.b, 200);
    const Rgb rim = sheet().at(dotRect.x + 6 + 3, dotRect.y + 6);
    EXPECT_GT(rim.b, rim.r);
}

TEST(GlowSheet, ArrowPointsRight)
{
    // Its tip, the rightmost lit column, is a narrow point; its tail is the shaft.
    auto litRows = [](int32_t x) {
        int count = 0;
        for (int32_t y = arrowRect.y; y < arrowRect.y + arrowRect.height; ++y)
            count += sheet().at(x, y) != black;
        return count;
    };
    int32_t tip = arrowRect.x;
    for (int32_t x = arrowRect.x; x < arrowRect.x + arrowRect.width; ++x)
        if (litRows(x) > 0)
            tip = x;
    int32_t widest = arrowRect.x;
    for (int32_t x = arrowRect.x; x < arrowRect.x + arrowRect.width; ++x)
        if (litRows(x) > litRows(widest))
            widest = x;
    int32_t tail = tip;
    for (int32_t x = tip; x >= arrowRect.x; --x)
        if (litRows(x) > 0)
            tail = x;
    EXPECT_GT(tip, widest);
    EXPECT_LE(litRows(tip), 2);
    EXPECT_GT(widest, tail) << "the head is on the right";
    EXPECT_LT(litRows(tail), litRows(widest));
}

TEST(GlowSheet, SphereIsGreyAndLitFromTheUpperLeft)
{
    const Rgb lit = sheet().at(sphereRect.x + 5, sphereRect.y + 5);
    const Rgb dark = sheet().at(sphereRect.x + 11, sphereRect.y + 11);
    EXPECT_TRUE(lit.r == lit.g && lit.g == lit.b);
    EXPECT_GT(lit.r, dark.r + 60);
}
