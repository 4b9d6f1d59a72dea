// Tests for the debug panel's text (show/debug_panel.cpp: debugFormat, formatDebugText).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/gl_window.h"
#include "show/debug_panel.h"
#include "show/overlay_layout.h"
#include "show/show_state.h"

namespace {

// Splits the formatted panel at each '\r' and drops the separators. The last piece is pushed even
// without a closing '\r', so a text ending in '\r' yields a trailing empty line.
std::vector<std::string> panelLines()
{
    char text[debugTextSize];
    formatDebugText(text);
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += *p;
        }
    }
    lines.push_back(line);
    return lines;
}

// Fixing the screen at 800 x 500 makes the width, height and 2d ratio lines the same on every run.
class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetShowState();
        screenWidth = 800;
        screenHeight = 500;
        computeOverlayLayout(800, 500);
    }
};

// The times are shown in thousands: musicTime 42125 prints as 42.125 and patternDuration 7680 as
// 7.680. The order and row are padded to two digits, so 6 and 3 give 06-03.
TEST_F(DebugPanelTest, FormatIsThirteenLinesOfSeventeenCells)
{
    EXPECT_EQ(std::strlen(debugFormat), 246u);
    show().fps = 60.0f;
    show().fpsAverage = 59.94f;
    show().fpsMin = 12.5f;
    show().fpsMax = 999.9f;
    show().musicOrder = 6;
    show().musicRow = 3;
    show().musicTime = 42125;
    show().patternDuration = 7680.0f;
    show().orderOnePasses = 0;
    const std::vector<std::string> expected = {
        "\x7f\x7f\x7f\x7f\x7f DEBUG \x7f\x7f\x7f\x7f\x7f",
        "\x7f width=800     \x7f",
        "\x7f height=500    \x7f",
        "\x7f 2d ratio=2    \x7f",
        "\x7f fps=60.0      \x7f",
        "\x7f average=59.9  \x7f",
        "\x7f fps min=12.5  \x7f",
        "\x7f fps max=999.9 \x7f",
        "\x7f music=06-03   \x7f",
        "\x7f timer=42.125  \x7f",
        "\x7f ord=7.680     \x7f",
        "\x7f loop=0        \x7f",
        std::string(17, '\x7f'),
    };
    EXPECT_EQ(panelLines(), expected);
}

// Straight after resetShowState, the music order, row and loop count print as -1. The two-digit
// padding does not absorb the minus sign, which gives -1--1.
TEST_F(DebugPanelTest, BeforeTheFirstPositionTheMusicLineShowsMinusOnes)
{
    EXPECT_EQ(panelLines()[8], "\x7f music=-1--1   \x7f");
    EXPECT_EQ(panelLines()[11], "\x7f loop=-1       \x7f");
}

// Fields are not truncated, so fps 1000.0 needs one cell more than its field. The right border of
// that line moves to cell 18, while the other lines keep 17 cells.
TEST_F(DebugPanelTest, AValueWiderThanItsFieldPushesItsBorderOut)
{
    show().fps = 1000.0f;
    const std::vector<std::string> lines = panelLines();
    EXPECT_EQ(lines[4], "\x7f fps=1000.0     \x7f");
    EXPECT_EQ(lines[4].size(), 18u);
    EXPECT_EQ(lines[5].size(), 17u);
}

} // namespace
