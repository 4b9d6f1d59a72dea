// Tests of which cells of a trio triangle are left out.
#include "show/layers/triangle_trio_layer.h"

#include <gtest/gtest.h>

namespace {

int drawnCellsInRow(int32_t row)
{
    int drawn = 0;
    for (int32_t cell = 0; cell < triangleRows - row; ++cell)
        drawn += !trioCellIsInterior(row, cell);
    return drawn;
}

TEST(TriangleTrio, EachTriangleKeeps45OfIts55Cells)
{
    int drawn = 0;
    for (int32_t row = 0; row < triangleRows; ++row)
        drawn += drawnCellsInRow(row);
    EXPECT_EQ(drawn, 45);
}

TEST(TriangleTrio, InteriorOnlyInRowsTwoToFiveBetweenTwoCellBorders)
{
    const int expected[triangleRows] = {10, 9, 4, 4, 4, 4, 4, 3, 2, 1};
    for (int32_t row = 0; row < triangleRows; ++row)
        EXPECT_EQ(drawnCellsInRow(row), expected[row]) << row;
    EXPECT_FALSE(trioCellIsInterior(2, 1));
    EXPECT_TRUE(trioCellIsInterior(2, 2));
    EXPECT_TRUE(trioCellIsInterior(2, 5));
    EXPECT_FALSE(trioCellIsInterior(2, 6));
}

} // namespace
