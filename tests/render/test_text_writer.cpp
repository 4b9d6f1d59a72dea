// Render tests of the typed text (show/text_writer.cpp): which glyph lands in which cell,
// the cursor while typing and when complete, and the text before the music reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "show/overlays.h"
#include "show/show_state.h"
#include "show/text_writer.h"
#include "show_fixture.h"

namespace {

const float baseColor[3] = {0.0625f, 0.09375f, 0.1875f};
const char* const message = "\rAB\rC d@"; // line 0: A B; line 1: C, space, d, end marker

class TextWriterTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {
protected:
    void SetUp() override
    {
        useTestAtlas();
        ASSERT_TRUE(openShow(GetParam().first, GetParam().second));
        clearOverlayFlags();
        show().bootScreenLayer = 1;
        for (int i = 0; i < 3; ++i) {
            show().sceneBaseColor[i] = baseColor[i];
        }
        show().currentMessage = message;
        show().musicOrder = 0;
        s = show().layout.pixelScale;
    }
    void TearDown() override { closeShow(); }

    // Draws the window with `typed` characters typed (16 per unit of showTime).
    Picture drawTyped(int32_t typed, uint8_t blink)
    {
        show().textStartTime = show().showTime - (static_cast<float>(typed) + 0.5f) / 16.0f;
        show().cursorBlink = blink;
        drawOverlaysOver(0.0f, 0.0f, 0.0f);
        return readPicture();
    }

    // The pixel over texel (4, 4) of the cell at (column, line); the black scene and the
    // additive blend leave exactly the glyph's texel there.
    Rgb cell(const Picture& p, int32_t column, int32_t line) const
    {
        return p.at(column * 4 * s + 2 * s, 15 * s + 8 * s * line);
    }

    // The glyph a cell shows: its code, 0 for an empty cell, -1 for the cursor.
    int glyphIn(const Picture& p, int32_t column, int32_t line) const
    {
        const Rgb c = cell(p, column, line);
        if (c.r == 0 && c.g == 0 && c.b == 0) {
            return 0;
        }
        // The cursor: texel (126, 144, 144) in the dim tint of the base colour.
        const int cursorRed = byteOf((baseColor[0] + 64.0f) / 256.0f * 126.0f / 255.0f);
        const int cursorGreen = byteOf((baseColor[1] + 48.0f) / 256.0f * 144.0f / 255.0f);
        if (std::abs(c.r - cursorRed) <= 1 && std::abs(c.g - cursorGreen) <= 1) {
            return -1;
        }
        EXPECT_EQ(c.g, 144);
        EXPECT_EQ(c.b, 144);
        return c.r;
    }

    // Glyphs of the first `columns` cells of both lines, as a string ('_' cursor, '.' empty).
    std::string cells(const Picture& p, int32_t columns) const
    {
        std::string out;
        for (int32_t line = 0; line < 2; ++line) {
            for (int32_t column = 1; column <= columns; ++column) {
                const int g = glyphIn(p, column, line);
                out += g == -1 ? '_' : g == 0 ? '.' : static_cast<char>(g);
            }
            out += '|';
        }
        return out;
    }

    int32_t s = 0;
};

TEST_P(TextWriterTest, TypesCellByCellWithTheCursorInTheNewestCell)
{
    const struct {
        int32_t typed;
        uint8_t blink;
        const char* cells;
    } cases[] = {
        {0, 1, ".....|.....|"},                          // nothing typed: not even the cursor
        {-3, 1, ".....|.....|"},                         // typing starts in the future
        {2, 1, "_....|.....|"},  {3, 0, "A_...|.....|"}, // the cursor shows while typing whatever the blink
        {4, 1, "AB_..|.....|"}, // the newest cell is the line break: the cursor ends the line
        {5, 1, "AB...|_....|"},  {7, 1, "AB...|C._..|"}, // the space leaves its cell empty
        {8, 1, "AB...|C.d_.|"},                          // complete: the cursor rests on the end marker
        {8, 0, "AB...|C.d..|"},                          // and blinks with cursorBlink
        {30, 1, "AB...|C.d_.|"},                         // typing stops at the text's end
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cells(drawTyped(c.typed, c.blink), 5), c.cells) << "typed " << c.typed;
    }
}

TEST_P(TextWriterTest, WholeTextStandsBeforeTheMusicReports)
{
    show().musicOrder = -1;
    EXPECT_EQ(cells(drawTyped(0, 1), 5), "AB...|C.d_.|");
}

TEST_P(TextWriterTest, GlyphsAreUprightAndScaledFromTheirAtlasCells)
{
    const Picture p = drawTyped(8, 0);
    // 'A' centred at (6s, 15s): 4s x 8s pixels for 8 x 8 texels.
    for (int32_t dy = 0; dy < 8; ++dy) {
        for (int32_t dx = 0; dx < 8; ++dx) {
            const int32_t x = 6 * s - 2 * s + dx * s / 2;
            const int32_t y = 15 * s - 4 * s + dy * s;
            const Rgb c = p.at(x, y);
            EXPECT_EQ(c.r, 'A');
            EXPECT_EQ(c.g, 16 + 32 * dx) << dx << "," << dy;
            EXPECT_EQ(c.b, 16 + 32 * dy) << dx << "," << dy;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextWriterTest,
                         ::testing::Values(std::make_pair(800, 500), std::make_pair(1920, 1080)));

} // namespace
