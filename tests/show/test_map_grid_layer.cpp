// Tests of the map grid's highlight row and row colours.
#include "show/layers/map_grid_layer.h"

#include <gtest/gtest.h>

namespace {

TEST(MapGrid, HighlightIsTruncatedTowardZero)
{
    struct Case {
        float pulse;
        int32_t highlight;
    };
    // The cases fit pulse × 8 cut toward zero: -0.2 gives -1.6, which becomes -1, and 0.11 gives
    // 0.88, which becomes 0.
    const Case cases[] = {{0, 0}, {-0.05f, 0}, {0.11f, 0}, {-0.2f, -1}, {0.5f, 4}, {1, 8}, {-1, -8}};
    for (const Case& c : cases)
        EXPECT_EQ(mapHighlight(c.pulse), c.highlight) << c.pulse;
}

bool isGreen(const RowColor& c)
{
    // These are exact float comparisons, so the green row must be exactly these constants.
    return c.red == 0.25f && c.green == 1.0f && c.blue == 0.25f;
}
bool isWarm(const RowColor& c)
{
    return c.green == 0.375f && c.red >= 0.5f;
}

TEST(MapGrid, GreenRowAndWarmBandFollowTheHighlight)
{
    for (int32_t highlight : {-8, 0, 3, 8}) {
        // The green row moves up one row per highlight step; at highlight 3 it is row 18. Every
        // higher-numbered row must be warm, and every lower one neither green nor warm.
        const int32_t greenRow = 21 - highlight;
        for (int32_t row = 0; row <= 34; ++row) {
            const RowColor c = mapRowColor(row, highlight);
            EXPECT_EQ(isGreen(c), row == greenRow) << highlight << " " << row;
            EXPECT_EQ(isWarm(c), row > greenRow) << highlight << " " << row;
        }
    }
}

TEST(MapGrid, RowColoursBetweenPulses)
{
    struct Case {
        int32_t row;
        RowColor color;
    };
    // With highlight 0 the green row is 21, so row 22 is the first warm row and row 20 is neither
    // green nor warm.
    const Case cases[] = {{0, {0.125f, 0.375f, 0.5f}},     {1, {0.1875f, 0.5625f, 0.75f}},
                          {2, {0.275f, 0.7f, 0.95f}},      {20, {0.5f, 0.25f, 0.5f}},
                          {22, {0.825f, 0.375f, 0.2875f}}, {34, {0.525f, 0.375f, 0.1375f}}};
    for (const Case& c : cases) {
        const RowColor got = mapRowColor(c.row, 0);
        EXPECT_FLOAT_EQ(got.red, c.color.red) << c.row;
        EXPECT_FLOAT_EQ(got.green, c.color.green) << c.row;
        EXPECT_FLOAT_EQ(got.blue, c.color.blue) << c.row;
    }
}

} // namespace
