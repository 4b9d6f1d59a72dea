// Tests of the globe's cell arithmetic: land and the marked row, the sea's visibility,
// sizes and the off-beat ripple.
#include "show/layers/globe_layer.h"

#include <gtest/gtest.h>

namespace {

// None of the assertions below depend on the time value, so any time will do.
constexpr float anyTime = 3.7f;

TEST(Globe, MarkedRowIsDrawnAsLandWhateverTheMapSays)
{
    for (bool land : {false, true}) {
        for (int32_t column : {0, 19, 35, 70}) {
            // globeMarkedRow overrides the land flag, so both false and true must give the same
            // lifted colour in every column.
            const GlobeCell c = globeCell(globeMarkedRow, column, land, anyTime, 0, false);
            ASSERT_GT(c.size, 0); // row 22 is near the equator: always drawn
            EXPECT_EQ(c.lift, 1.5f);
            EXPECT_FLOAT_EQ(c.red, 0.875f * c.size);
            EXPECT_FLOAT_EQ(c.green, 0.125f);
            // Red and blue both follow the cell's size: at size 1 red is 0.875 and blue is 0.1 -
            // 0.05 = 0.05, while green stays 0.125.
            EXPECT_FLOAT_EQ(c.blue, 0.1f - 0.1f * 0.5f * c.size);
        }
    }
}

TEST(Globe, SeaIsBlackUnlessTheLogoRingIsOnAndLandNeverIs)
{
    for (int32_t column = 0; column < 71; ++column) {
        const GlobeCell hidden = globeCell(20, column, false, anyTime, 0, false);
        const GlobeCell shown = globeCell(20, column, false, anyTime, 0, true);
        const GlobeCell land = globeCell(20, column, true, anyTime, 0, false);
        if (hidden.size > 0) {
            // Sea is coloured only when the last argument is true. With it false, sea sums to
            // exactly zero and gets no lift.
            EXPECT_EQ(hidden.red + hidden.green + hidden.blue, 0.0f) << column;
            EXPECT_GT(shown.red + shown.green + shown.blue, 0.0f) << column;
            EXPECT_EQ(hidden.lift, 0.0f);
        }
        if (land.size > 0) {
            EXPECT_GT(land.red, 0.0f) << column;
        }
    }
}

TEST(Globe, RowsShrinkToNothingTowardsThePoles)
{
    // With no ripple the polar rows' sizes are clamped at 0 for most of the row.
    int drawnAtPole = 0;
    int drawnAtEquator = 0;
    for (int32_t column = 0; column < 71; ++column) {
        // Each bool adds 0 or 1, so these count drawn cells. Row 21 draws all 71 columns, and row
        // 0 draws fewer than half.
        drawnAtPole += globeCell(0, column, true, anyTime, 0, true).size > 0;
        drawnAtEquator += globeCell(21, column, true, anyTime, 0, true).size > 0;
    }
    EXPECT_LT(drawnAtPole, 35);
    EXPECT_EQ(drawnAtEquator, 71);
}

TEST(Globe, NegativeSizeIsClampedToZeroAndNotDrawn)
{
    // A ripple of -5 pushes the size below zero, and the result is clamped to exactly 0.
    const GlobeCell c = globeCell(21, 10, true, anyTime, -5.0f, true);
    EXPECT_EQ(c.size, 0.0f);
}

TEST(Globe, RippleIsZeroBetweenPulsesAndSwingsWithThePulse)
{
    for (int32_t row : {0, 11, 42})
        EXPECT_EQ(globeRowRipple(row, 2.0f, 0.0f), 0.0f);
    // A third argument of 0 gives no ripple on any row. Row 0 with arguments 0 and 1 gives 0.5.
    EXPECT_FLOAT_EQ(globeRowRipple(0, 0.0f, 1.0f), 0.5f);
    const GlobeCell calm = globeCell(21, 5, true, anyTime, 0, true);
    const GlobeCell swollen = globeCell(21, 5, true, anyTime, 0.5f, true);
    // The ripple adds straight onto the size, so 0.5 more ripple makes the size exactly calm.size
    // + 0.5.
    EXPECT_FLOAT_EQ(swollen.size, calm.size + 0.5f);
}

} // namespace
