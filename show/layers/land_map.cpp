// The coarse world map drawn by the globe and the map grid: 43 rows of 71 cells,
// north to south, 1 for land. Held as a readable picture, turned into bytes at compile time.
#include "show/layers/land_map.h"

#include <array>

namespace {

// Rows 0 to 34, 'X' for land; rows 35 to 42 are all sea.
constexpr const char* landPicture[] = {
    ".............XXXXXXXXXXXXXXXXXXX.....XXX..XXXX.....XX..................", // 00
    "............XXXXXXXXX..XXXXXXXXX.....XX......XX....XXXX................", // 01
    "............XXXXXXXX.....XXXXXX.............X..XXXXXXXXXX..XX..........", // 02
    "XXXX..XXXXXXXXXXXXXXXXX..XXXXXX.......XX....XX.XXXXXXXXXXXXXXXX.......X", // 03
    "XXXXXXXXXXXXXXXXXXXX..XX.XXXXX.......XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.XX", // 04
    "XXXXXXXXXXXXXXXXXXX..XX..XXX..XXX....X.XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", // 05
    "XX...XXXXXXXXXXXXX...X....X.........XX.XXXXXXXXXXXXXXXXXXXXXXXXXXXX..XX", // 06
    ".....XXX..XXXXXXXX...XXX.........X..XXXXXXXXXXXXXXXXXXXXXXXXXXX.......X", // 07
    ".....X.....XXXXXXXXX.XXXX........XX.XXXXXXXXXXXXXXXXXXXXXXXXX..X.......", // 08
    "...........XXXXXXXXX.XXXX........XXXXXXXXXXXXXXXXXXXXXXXXXXXX.X........", // 09
    "............XXXXXXXXXXXX..........XXXXXXXX..XXXXXXXXXXXXXXXXX..........", // 10
    "............XXXXXXXXXXXX.........XXXXXXX..X.XXXXXXXXXXXXXXXXX..........", // 11
    "............XXXXXXXXXX...........XX..XX.XXXXXXXXXXXXXXXXXX.X...........", // 12
    ".............XXXXXXXXX...........XXXX...XXXXXXXXXXXXXXXXXX.X...........", // 13
    "..............XXXXXXX............XXXXXXXXXXXXXXXXXXXXXXXXX.............", // 14
    "..............XXXX..X...........XXXXXXXXXXXXXXXXXXXXXXXXXX.............", // 15
    "...............XXX.XX...........XXXXXXXXX.XXX..XXXXXXXXXX..............", // 16
    "................XXX..XXX........XXXXXXXXXXXXX..XXX.XXX..X..............", // 17
    ".................XXX............XXXXXXXXXX......XX..XXX.X..............", // 18
    "...................XXXXX........XXXXXXXXXXXX....X...XX..XX.............", // 19
    "....................XXXXX........XXXXXXXXXXX........X..X...............", // 20
    "....................XXXXXX..........XXXXXXX.........XX.XX..............", // 21
    "....................XXXXXXXX.........XXXXX...........XXXXXX.XX.........", // 22
    "....................XXXXXXXXX........XXXXX............X.X.XXXXXX.......", // 23
    ".....................XXXXXXX.........XXXXX.X..............X.X..........", // 24
    "......................XXXXXX.........XXXXX.X...........XXXXXX...X......", // 25
    "......................XXXXXX.........XXXX.X............XXXXXXX..X......", // 26
    "......................XXXXX..........XXXX..............XXXXXXX.........", // 27
    "......................XXXX............XX...............XXXXXXX.........", // 28
    "......................XXX.............X................XX..XXX...X.....", // 29
    ".....................XXXX...................................X.....X....", // 30
    ".....................XXX....................................X....XX....", // 31
    ".....................XX.........................................X......", // 32
    ".....................XX................................................", // 33
    "......................XX...............................................", // 34
};

// This counts the picture's rows; the 8 rows below them come from zero-filling in buildLandMap.
constexpr int landPictureRows = sizeof(landPicture) / sizeof(landPicture[0]);
static_assert(landPictureRows == 35);

// Checked at compile time only. A row fails if it has a character other than 'X' or '.', is
// shorter than 71, or runs past 71, because then line[71] is not the terminator.
constexpr bool pictureRowsComplete()
{
    for (const char* line : landPicture) {
        int length = 0;
        while (line[length] == 'X' || line[length] == '.')
            ++length;
        if (length != landMapColumns || line[length] != 0)
            return false;
    }
    return true;
}
static_assert(pictureRowsComplete(), "every map row has 71 cells");

// cells{} starts all 3,053 bytes at 0, so rows 35 to 42 stay sea. For example, row 1 column 12 is
// 'X', so cells[1 · 71 + 12] = cells[83] = 1.
constexpr std::array<uint8_t, landMapCells> buildLandMap()
{
    std::array<uint8_t, landMapCells> cells{};
    int row = 0;
    for (const char* line : landPicture) {
        for (int column = 0; column < landMapColumns; ++column)
            cells[row * landMapColumns + column] = line[column] == 'X' ? 1 : 0;
        ++row;
    }
    return cells;
}

// Built as a constant, so the map is complete before any code reads it.
constexpr std::array<uint8_t, landMapCells> landCells = buildLandMap();

} // namespace

// This points at 43 × 71 bytes in row order. Readers must stay below index 3,053.
const uint8_t* const landMap = landCells.data();
