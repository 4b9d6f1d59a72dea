// Render tests of the debug panel (show/debug_panel.cpp): where its cells sit and which
// glyph each shows, for given figures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/gl_window.h"
#include "show/debug_panel.h"
#include "show/overlays.h"
#include "show/show_state.h"
#include "show_fixture.h"

namespace {

class DebugPanelTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {
protected:
    void SetUp() override
    {
        useTestAtlas();
        ASSERT_TRUE(openShow(GetParam().first, GetParam().second));
        clearOverlayFlags();
        show().debugPanelLayer = 1;
        s = show().layout.pixelScale;
    }
    void TearDown() override { closeShow(); }

    // The code in the cell at (column 1..17+, line 0..12): glyphs are drawn at a quarter
    // of their texel colour, so the code is read as red x 4; 0 for an empty cell.
    int codeIn(const Picture& p, int32_t column, int32_t line) const
    {
        const Rgb c = p.at(screenWidth - 72 * s + 4 * s * column, 15 * s + 8 * s * line);
        if (c.r == 0) {
            return 0;
        }
        EXPECT_EQ(c.g, byteOf(0.25f * 144 / 255.0f));
        return c.r * 4;
    }

    int32_t s = 0;
};

TEST_P(DebugPanelTest, CellsFollowTheFormattedText)
{
    show().fps = 60.0f;
    show().fpsMin = 30.0f; // its reset value would run off the screen's edge
    show().musicOrder = 14;
    show().musicRow = 32;
    show().orderOnePasses = 1;
    char text[debugTextSize];
    formatDebugText(text);
    drawOverlaysOver(0.0f, 0.0f, 0.0f);
    const Picture p = readPicture();
    int32_t line = 0, column = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '\r') {
            ++line;
            column = 0;
            continue;
        }
        ++column;
        const int code = static_cast<unsigned char>(*c);
        const int seen = codeIn(p, column, line);
        if (code <= 32) {
            EXPECT_EQ(seen, 0) << "line " << line << " column " << column;
        } else {
            EXPECT_NEAR(seen, code, 3) << "line " << line << " column " << column;
        }
    }
    EXPECT_EQ(line, 12);
}

TEST_P(DebugPanelTest, BoxSpansFromSeventyTwoScalesLeftOfTheEdge)
{
    drawOverlaysOver(0.0f, 0.0f, 0.0f);
    const Picture p = readPicture();
    // Border blocks: first column centred at W - 68s, the 17th at W - 4s, the bottom line
    // twelve lines below the top one.
    for (int32_t line : {0, 12}) {
        EXPECT_NEAR(codeIn(p, 1, line), 127, 3) << line;
        EXPECT_NEAR(codeIn(p, 17, line), 127, 3) << line;
    }
    EXPECT_EQ(p.at(screenWidth - 70 * s - 1, 15 * s).r, 0); // left of the first cell
    EXPECT_EQ(p.at(screenWidth - 1, 15 * s).r, 0);          // the last cell ends at W - 2s
    EXPECT_NE(p.at(screenWidth - 2 * s - 1, 15 * s).r, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, DebugPanelTest,
                         ::testing::Values(std::make_pair(800, 500), std::make_pair(1920, 1080)));

} // namespace
