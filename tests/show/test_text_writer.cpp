// Tests for measuring texts and the glyph corners (show/text_writer.cpp).
#include <gtest/gtest.h>

#include "show/text_writer.h"
#include "show/texts.h"

namespace {

TEST(MeasureText, CountsLengthLinesAndLongestLine)
{
    const struct {
        const char* text;
        int32_t length, lines, longest;
    } cases[] = {
        {"\rHello world@", 13, 1, 12},
        {"no breaks@", 10, 0, 10},           // no '\r': the whole text is one line
        {"\rab\rlonger line\r@", 17, 3, 11}, // the longest line is not the last
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        drawnText = c.text;
        typedCount = 5;
        measureText();
        EXPECT_EQ(textLength, c.length) << c.text;
        EXPECT_EQ(textLineCount, c.lines) << c.text;
        EXPECT_EQ(textLongestLine, c.longest) << c.text;
        EXPECT_EQ(typedCount, 0) << c.text;
    }
}

TEST(MeasureText, LogoTextHasSixLinesUpTo44Wide)
{
    drawnText = logoText;
    measureText();
    EXPECT_EQ(textLineCount, 6);
    EXPECT_EQ(textLongestLine, 44);
}

TEST(GlyphTexCoords, CellOfACodeInTheAtlasFont)
{
    float tex[8];
    setGlyphTexCoords(tex, 'A'); // 65: column 1, row 4 from the top
    const float expected[8] = {2.0f / 32, 1 - 5.0f / 32, 2.0f / 32, 1 - 4.0f / 32,
                               1.0f / 32, 1 - 4.0f / 32, 1.0f / 32, 1 - 5.0f / 32};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(tex[i], expected[i]) << i;
    }
}

} // namespace
