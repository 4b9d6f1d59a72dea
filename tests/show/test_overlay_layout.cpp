// Tests for the 2D layout (show/overlay_layout.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/platform.h"
#include "show/overlay_layout.h"
#include "show/render_setup.h"

namespace {

TEST(OverlayLayout, WindowedScreen)
{
    const OverlayLayout l = overlayLayout(800, 500);
    EXPECT_EQ(l.pixelScale, 2);
    EXPECT_EQ(l.barHeight, 4); // 500 x 0.01f is just below 5
    EXPECT_EQ(l.edgeBand, 125);
    EXPECT_EQ(l.sideLogoY, 22);
    EXPECT_EQ(l.pirateX, 4);
    EXPECT_EQ(l.pirateY, 310);
    EXPECT_EQ(l.hatX, 38);
    EXPECT_EQ(l.hatY, 226);
    EXPECT_EQ(l.creditsX, 292);
    EXPECT_EQ(l.creditsY, 174);
    EXPECT_EQ(l.badgeX, 748);
    EXPECT_EQ(l.badgeY, 464);
    EXPECT_EQ(l.nameStripX, 6);
    EXPECT_EQ(l.nameStripY, 484);
}

TEST(OverlayLayout, ScreenTooShortForTheSideLogoRoundsTowardZero)
{
    const OverlayLayout l = overlayLayout(1920, 900);
    EXPECT_EQ(l.pixelScale, 4);
    EXPECT_EQ(l.barHeight, 8);
    EXPECT_EQ(l.sideLogoY, -6); // 40 + (900 - 992) / 2, the half rounded toward zero
    EXPECT_EQ(l.creditsY, (900 - 304) / 2);
}

TEST(OverlayLayout, NarrowAndLowScreensCollapseSpritesAndBars)
{
    OverlayLayout l = overlayLayout(399, 300);
    EXPECT_EQ(l.pixelScale, 0);
    EXPECT_EQ(l.pirateY, 300);
    EXPECT_EQ(l.sideLogoSprite.corners[0], 0);
    EXPECT_EQ(l.sideLogoSprite.corners[5], 0);
    EXPECT_EQ(l.fullScreenQuad[0], 399); // full-screen layers still cover everything
    EXPECT_EQ(l.fullScreenQuad[5], 300);
    l = overlayLayout(800, 99);
    EXPECT_EQ(l.barHeight, 0);
}

TEST(OverlayLayout, SpritesArePixelScaleMultiplesWithTheirAtlasRectangles)
{
    const OverlayLayout l = overlayLayout(1920, 1080);
    // Corners run top-right, top-left, bottom-left, bottom-right.
    const int32_t creditsCorners[8] = {416, 0, 0, 0, 0, 304, 416, 304};
    const float creditsTex[8] = {0.84375f, 0.671875f, 0.4375f, 0.671875f, 0.4375f, 0.375f, 0.84375f, 0.375f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(l.creditsSprite.corners[i], creditsCorners[i]) << i;
        EXPECT_EQ(l.creditsSprite.texCoords[i], creditsTex[i]) << i;
    }
    EXPECT_EQ(l.pirateBodySprite.corners[5], 86 * 4);
    EXPECT_EQ(l.pirateBodySprite.texCoords[1], 0.34375f);
}

// A picture of the atlas in texels (row 0 at the bottom) and the sprite that shows it.
struct AtlasPicture {
    const char* name;
    Sprite OverlayLayout::*sprite;
    int32_t left, bottom, right, top; // every texel the sprite can show, at any stretch
};

bool atlasTexelLit(const BitmapImage& atlas, int32_t x, int32_t y)
{
    const unsigned char* p = atlas.pixels + y * atlas.rowBytes + x * 3;
    return p[0] != 0 || p[1] != 0 || p[2] != 0;
}

// The trimmed sprites keep s pixels a texel from the untrimmed corner on, so each pixel shows
// the texel it showed, and the columns they leave out of their picture are black.
TEST(OverlayLayout, TrimmedSpritesLeaveOutOnlyBlackTexelsAndKeepTheirTexelsInPlace)
{
    BitmapImage atlas{};
    ASSERT_TRUE(platformLoadBitmap(static_cast<int>(atlasTexture), &atlas));
    // The pirate's body stretches up to 8 texel rows above its rest (row 88).
    const AtlasPicture pictures[] = {
        {"side logo", &OverlayLayout::sideLogoSprite, 216, 2, 256, 240},
        {"pirate body", &OverlayLayout::pirateBodySprite, 0, 2, 120, 96},
        {"name strip", &OverlayLayout::nameStripSprite, 128, 235, 208, 240},
    };
    for (const int32_t width : {800, 1920}) {
        const OverlayLayout layout = overlayLayout(width, width * 5 / 8);
        const int32_t s = layout.pixelScale;
        for (const AtlasPicture& p : pictures) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(width));
            const Sprite& sprite = layout.*p.sprite;
            // Corners: top-right, top-left, bottom-left, bottom-right; y grows downwards.
            const float left = sprite.texCoords[2] * 256, right = sprite.texCoords[0] * 256;
            ASSERT_EQ(left, std::floor(left));
            ASSERT_EQ(right, std::floor(right));
            EXPECT_EQ(sprite.corners[2], (left - p.left) * s);
            EXPECT_EQ(sprite.corners[0], (right - p.left) * s);
            for (int32_t y = p.bottom; y < p.top; ++y)
                for (int32_t x = p.left; x < p.right; ++x)
                    if (x < left || x >= right) {
                        EXPECT_FALSE(atlasTexelLit(atlas, x, y)) << "texel " << x << ", " << y;
                    }
        }
    }
    platformFreeBitmap(&atlas);
}

} // namespace
