// test_atlas.cpp: the atlas picture holds everything the show cuts from it at the
// rectangles it cuts, on black, with the font grid and the scanline row it samples.
#include <gtest/gtest.h>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/pixel_fonts.h"

using namespace assetgen;

namespace {

const Picture& atlas()
{
    static const Picture picture = drawAtlas();
    return picture;
}

bool inside(const AtlasRect& r, int32_t x, int32_t y)
{
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

int litPixels(const AtlasRect& r)
{
    int count = 0;
    for (int32_t y = r.y; y < r.y + r.height; ++y)
        for (int32_t x = r.x; x < r.x + r.width; ++x)
            count += atlas().at(x, y) != black;
    return count;
}

} // namespace

TEST(Atlas, IsTheSizeTheTextureLoaderExpects)
{
    EXPECT_EQ(atlas().width, 256);
    EXPECT_EQ(atlas().height, 256);
}

TEST(Atlas, GlyphOfEachCodeSitsInItsGridCellInWhite)
{
    // Code c at cell column c mod 16 and cell row c div 16, rows from the image top.
    for (int code = 0; code < 128; ++code) {
        const int32_t x0 = code % 16 * 8;
        const int32_t y0 = code / 16 * 8;
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const bool lit = fontGlyphRow(code, row) & (0x80 >> column);
                ASSERT_EQ(atlas().at(x0 + column, y0 + row), lit ? white : black)
                    << "code " << code << " row " << row << " column " << column;
            }
    }
}

TEST(Atlas, FontCellsOfControlCodesAreEmpty)
{
    EXPECT_EQ(litPixels({0, 0, 128, 16}), 0);
}

TEST(Atlas, ScanlineRowAlternatesBlackAndMidGrey)
{
    for (int32_t x = 0; x < 256; ++x) {
        const uint8_t expected = x % 2 == 0 ? 0 : 128;
        ASSERT_EQ(atlas().at(x, scanlineRow), (Rgb{expected, expected, expected})) << x;
    }
}

TEST(Atlas, NothingIsDrawnOutsideTheSpriteRectangles)
{
    // A part drawn off its rectangle would show up inside a neighbour's sprite.
    const AtlasRect pirateWithStretch{pirateRect.x, pirateRect.y - pirateStretchRows, pirateRect.width,
                                      pirateRect.height + pirateStretchRows};
    const AtlasRect parts[] = {
        fontRect,    badgeRect,         nameStripRect, labelRect, hatRect,
        creditsRect, pirateWithStretch, sideLogoRect,  floorRect, {0, scanlineRow, 256, 1}};
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x) {
            bool covered = false;
            for (const AtlasRect& r : parts)
                covered = covered || inside(r, x, y);
            if (!covered) {
                ASSERT_EQ(atlas().at(x, y), black) << "stray pixel at " << x << ", " << y;
            }
        }
}

TEST(Atlas, SpritesOverlapNoOtherSprite)
{
    const AtlasRect parts[] = {fontRect,    badgeRect,  nameStripRect, labelRect, hatRect,
                               creditsRect, pirateRect, sideLogoRect,  floorRect};
    for (const AtlasRect& a : parts)
        for (const AtlasRect& b : parts) {
            if (&a == &b)
                continue;
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.x << "," << a.y << " and " << b.x << "," << b.y;
        }
}

TEST(Atlas, EverySpriteHasAPicture)
{
    struct Case {
        const char* name;
        AtlasRect rect;
        int minimumLit;
    };
    const Case cases[] = {
        {"badge", badgeRect, 40},          {"name strip", nameStripRect, 60},
        {"label", labelRect, 300},         {"hat", hatRect, 1200},
        {"credits", creditsRect, 4000},    {"pirate", pirateRect, 3000},
        {"side logo", sideLogoRect, 3000},
    };
    for (const Case& c : cases)
        EXPECT_GE(litPixels(c.rect), c.minimumLit) << c.name;
}

TEST(Atlas, LabelIsDarkLettersOnWhite)
{
    int letters = 0;
    for (int32_t y = labelRect.y; y < labelRect.y + labelRect.height; ++y)
        for (int32_t x = labelRect.x; x < labelRect.x + labelRect.width; ++x) {
            const Rgb& colour = atlas().at(x, y);
            ASSERT_TRUE(colour == white || colour == black) << x << ", " << y;
            letters += colour == black;
        }
    EXPECT_GT(letters, 40);
}

TEST(Atlas, PirateHeadContinuesAboveItsRestingRectangle)
{
    // The body stretches under the hat by showing up to pirateStretchRows more rows: they
    // must continue the head, under the hat's columns, not leave a gap.
    const int32_t hatLeft = 17; // the hat's left edge relative to the body's
    for (int32_t y = pirateRect.y - pirateStretchRows; y < pirateRect.y; ++y) {
        int lit = 0;
        for (int32_t x = hatLeft; x < hatLeft + hatRect.width; ++x)
            lit += atlas().at(x, y) != black;
        EXPECT_GE(lit, 10) << "row " << y;
    }
}
