// Tests of landMap: the figures the globe and map grid rely on, to catch a mistyped row.
#include "show/layers/land_map.h"

#include <gtest/gtest.h>

namespace {

int landInRows(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    int count = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column)
            count += landMap[row * landMapColumns + column];
    return count;
}

TEST(LandMap, HoldsOnlyZeroesAndOnes)
{
    for (int cell = 0; cell < landMapCells; ++cell)
        ASSERT_LE(landMap[cell], 1) << cell;
}

TEST(LandMap, LandCountsOfWholeMapAndMapGridWindow)
{
    EXPECT_EQ(landInRows(0, 42, 0, 70), 910);
    EXPECT_EQ(landInRows(0, 34, 4, 67), 887); // what the map grid draws
    EXPECT_EQ(landInRows(35, 42, 0, 70), 0);
}

TEST(LandMap, RowMajorCellsMatchThePicture)
{
    struct Cell {
        int row, column, land;
    };
    const Cell cells[] = {
        {0, 12, 0},  {0, 13, 1},  {0, 31, 1},  {0, 32, 0}, // first row's first run
        {3, 0, 1},   {3, 4, 0},   {3, 70, 1},              // both ends of a row
        {22, 20, 1}, {22, 19, 0}, {22, 63, 0},             // the globe's marked row
        {34, 22, 1}, {34, 24, 0},                          // last row with land
    };
    for (const Cell& c : cells)
        EXPECT_EQ(landMap[c.row * landMapColumns + c.column], c.land)
            << "row " << c.row << " column " << c.column;
}

} // namespace
