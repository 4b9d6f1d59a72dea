// test_pixel_fonts.cpp: the 8 x 8 font's glyph table: every printable code has its own
// distinct glyph, the special glyphs have the shapes the show draws with.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "tools/assetgen/pixel_fonts.h"

using namespace assetgen;

namespace {

std::array<uint8_t, 8> glyph(int code)
{
    std::array<uint8_t, 8> rows{};
    for (int row = 0; row < 8; ++row)
        rows[row] = fontGlyphRow(code, row);
    return rows;
}

} // namespace

TEST(PixelFont, EveryVisibleCodeHasItsOwnGlyph)
{
    // A glyph band read at the wrong offset shows up as empty or repeated glyphs.
    std::map<std::array<uint8_t, 8>, int> seen;
    for (int code = 33; code <= 127; ++code) {
        std::array<uint8_t, 8> rows = glyph(code);
        EXPECT_NE(rows, (std::array<uint8_t, 8>{})) << "empty glyph " << code;
        auto [where, inserted] = seen.emplace(rows, code);
        EXPECT_TRUE(inserted) << "glyph " << code << " repeats glyph " << where->second;
    }
    EXPECT_EQ(glyph(' '), (std::array<uint8_t, 8>{}));
}

TEST(PixelFont, CodesOutsideTheFontAreEmpty)
{
    for (int code : {0, 13, 31, 128, 255, -1})
        EXPECT_EQ(glyph(code), (std::array<uint8_t, 8>{})) << code;
}

TEST(PixelFont, CursorIsASolidBlockWithAGapOnItsLeft)
{
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(fontGlyphRow(126, row), 0x7F) << row;
}

TEST(PixelFont, BorderBlockIsCheckeredInRunsOfTwoShiftedByTwoEachRow)
{
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(fontGlyphRow(127, row), row % 2 == 0 ? 0xCC : 0x33) << row;
}

TEST(PixelFont, CaretShowsAClosedRing)
{
    // The copyright sign: a ring touching all four sides of the cell around a "C".
    std::array<uint8_t, 8> rows = glyph('^');
    EXPECT_EQ(rows[0], 0x7E);
    EXPECT_EQ(rows[7], 0x7E);
    for (int row = 1; row < 7; ++row)
        EXPECT_EQ(rows[row] & 0x81, 0x81) << row;
    EXPECT_NE(rows[3] & 0x20, 0) << "the C's back";
}
