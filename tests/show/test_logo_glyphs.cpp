// Tests of the logo layers' glyph texture coordinates and the walk over text cells.
#include "show/layers/logo_glyphs.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(LogoGlyphs, TextureCoordinatesAddressTheFontCell)
{
    struct Case {
        uint8_t code;
        float left, top;
    };
    // 'A' is column 1 of font row 4; '~' column 14 of row 7; 33 column 1 of row 2.
    const Case cases[] = {{65, 0.03125f, 0.875f}, {126, 0.4375f, 0.78125f}, {33, 0.03125f, 0.9375f}};
    for (const Case& c : cases) {
        float coords[16];
        buildGlyphTexCoords(coords, c.code);
        // Each font cell is 1/32 of the texture on a side. For 'A' (65 = row 4, column 1), left is
        // 1/32 = 0.03125 and top is 1 - 4/32 = 0.875, so right is 0.0625 and bottom 0.84375.
        const float right = c.left + 0.03125f;
        const float bottom = c.top - 0.03125f;
        // The 16 values are two quads of four s,t corners. The second quad has left and right
        // swapped, so it maps the glyph mirrored horizontally.
        const float expected[16] = {c.left, bottom, right,  bottom, right,  c.top, c.left, c.top,
                                    right,  bottom, c.left, bottom, c.left, c.top, right,  c.top};
        for (int n = 0; n < 16; ++n)
            EXPECT_FLOAT_EQ(coords[n], expected[n]) << int(c.code) << " " << n;
    }
}

TEST(LogoGlyphs, BackQuadIsWoundTheOtherWay)
{
    // Signed area of each quad's first three corners: front counter-clockwise from +z.
    auto area = [](const float* q) { return (q[2] - q[0]) * (q[5] - q[1]) - (q[4] - q[0]) * (q[3] - q[1]); };
    EXPECT_GT(area(glyphQuads), 0);
    EXPECT_LT(area(glyphQuads + 8), 0);
}

struct Visit {
    char code;
    int column, line;
    bool operator==(const Visit&) const = default;
};

std::vector<Visit> walk(const std::string& text, int32_t length)
{
    std::vector<Visit> visits;
    // Records every glyph the walker reports with its column and line, so a whole walk compares as
    // one vector.
    forEachTextGlyph(text.c_str(), length, [&](uint8_t c, int32_t column, int32_t line) {
        visits.push_back({static_cast<char>(c), column, line});
    });
    return visits;
}

TEST(LogoGlyphs, SpacesAndControlCodesAdvanceWithoutDrawing)
{
    // The literal is split so that C is not read into the \x01 hex escape.
    const std::string text = "\rA B\x01"
                             "C\r\tD";
    const std::vector<Visit> expected = {{'A', 0, 1}, {'B', 2, 1}, {'C', 4, 1}, {'D', 1, 2}};
    EXPECT_EQ(walk(text, static_cast<int32_t>(text.size())), expected);
}

TEST(LogoGlyphs, StopsAfterLengthCodesAndDrawsHighCodes)
{
    // The split stops C and D from being read into the \xC8 hex escape.
    const std::string text = "AB\xC8"
                             "CD";
    // Only the first three codes are walked. 0xC8, above 127, is still visited, at column 2.
    const std::vector<Visit> expected = {{'A', 0, 0}, {'B', 1, 0}, {'\xC8', 2, 0}};
    EXPECT_EQ(walk(text, 3), expected);
}

} // namespace
