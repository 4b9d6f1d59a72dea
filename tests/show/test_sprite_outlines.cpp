// The outline table against the embedded pictures: every outline is convex, stays inside
// its picture's region and holds every point where the texture filter can read a lit
// texel, so a trimmed sprite leaves out only black fragments. And it is worth drawing:
// no larger than the region.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/render_setup.h"

namespace {

// A picture's rectangle in texels and how far from a texel's square its filter reads it.
struct Picture {
    std::string name;
    uint32_t texture;
    int32_t left, bottom, right, top; // texels, t = 0 at the bottom row
    float reach;                      // linear: half a texel; nearest: none
    const SpriteOutline* outline;
};

class Sheet {
public:
    explicit Sheet(uint32_t id) { loaded_ = platformLoadBitmap(static_cast<int>(id), &image_); }
    ~Sheet() { platformFreeBitmap(&image_); }
    bool loaded() const { return loaded_; }
    int32_t width() const { return image_.width; }
    int32_t height() const { return image_.height; }
    // Row 0 is the bottom row: t grows with y.
    bool lit(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= image_.width || y >= image_.height)
            return false; // the border colour is black
        const unsigned char* p = image_.pixels + y * image_.rowBytes + x * 3;
        return p[0] != 0 || p[1] != 0 || p[2] != 0;
    }

private:
    BitmapImage image_{};
    bool loaded_ = false;
};

std::vector<Picture> pictures()
{
    std::vector<Picture> list = {
        {"glow", glowTexture, 0, 64, 64, 128, 0.5f, &spriteOutlines[glowOutline]},
        {"arrow", glowTexture, 96, 112, 112, 128, 0.5f, &spriteOutlines[arrowOutline]},
        {"sphere", glowTexture, 112, 112, 128, 128, 0.5f, &spriteOutlines[sphereOutline]},
        {"dot", glowTexture, 64, 116, 76, 128, 0.5f, &spriteOutlines[dotOutline]},
    };
    for (int c = firstOutlinedGlyph; c <= lastOutlinedGlyph; ++c) {
        const int32_t left = (c % 16) * 8;
        const int32_t top = 256 - (c / 16) * 8;
        list.push_back({"glyph " + std::to_string(c), atlasTexture, left, top - 8, left + 8, top, 0,
                        glyphOutline(static_cast<uint8_t>(c))});
    }
    return list;
}

// Left of (or on) every edge of the counter-clockwise outline, in texels.
bool inside(const SpriteOutline& outline, float x, float y, float scaleS, float scaleT)
{
    for (int32_t n = 0; n < outline.pointCount; ++n) {
        const int32_t m = (n + 1) % outline.pointCount;
        const float ax = outline.points[n * 2] * scaleS, ay = outline.points[n * 2 + 1] * scaleT;
        const float bx = outline.points[m * 2] * scaleS, by = outline.points[m * 2 + 1] * scaleT;
        if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < -1e-3f)
            return false;
    }
    return true;
}

void checkOutline(const Picture& p, const Sheet& sheet)
{
    SCOPED_TRACE(p.name);
    const SpriteOutline& o = *p.outline;
    const float w = static_cast<float>(sheet.width()), h = static_cast<float>(sheet.height());
    ASSERT_GE(o.pointCount, 3);
    ASSERT_LE(o.pointCount, maxOutlinePoints);
    float area = 0;
    for (int32_t n = 0; n < o.pointCount; ++n) {
        const float x = o.points[n * 2] * w, y = o.points[n * 2 + 1] * h;
        EXPECT_GE(x, p.left);
        EXPECT_LE(x, p.right);
        EXPECT_GE(y, p.bottom);
        EXPECT_LE(y, p.top);
        const int32_t m = (n + 1) % o.pointCount, k = (n + 2) % o.pointCount;
        const float ex = o.points[m * 2] * w - x, ey = o.points[m * 2 + 1] * h - y;
        const float fx = o.points[k * 2] * w - o.points[m * 2] * w,
                    fy = o.points[k * 2 + 1] * h - o.points[m * 2 + 1] * h;
        EXPECT_GT(ex * fy - ey * fx, 0) << "convex and counter-clockwise at point " << m;
        area += x * (o.points[m * 2 + 1] * h) - (o.points[m * 2] * w) * y;
    }
    EXPECT_LT(area / 2, static_cast<float>((p.right - p.left) * (p.top - p.bottom)));
    // Every corner of every lit texel's reach, clipped to the region, lies inside.
    for (int32_t y = p.bottom - 1; y <= p.top; ++y)
        for (int32_t x = p.left - 1; x <= p.right; ++x) {
            if (!sheet.lit(x, y) ||
                (p.reach == 0 && (x < p.left || x >= p.right || y < p.bottom || y >= p.top)))
                continue;
            for (const float cx : {x - p.reach, x + 1 + p.reach})
                for (const float cy : {y - p.reach, y + 1 + p.reach}) {
                    const float sx =
                        std::fmin(std::fmax(cx, static_cast<float>(p.left)), static_cast<float>(p.right));
                    const float sy =
                        std::fmin(std::fmax(cy, static_cast<float>(p.bottom)), static_cast<float>(p.top));
                    EXPECT_TRUE(inside(o, sx, sy, w, h)) << "texel " << x << ", " << y;
                }
        }
}

TEST(SpriteOutlines, EachHoldsEveryLitTexelOfItsPictureAndStaysInItsRegion)
{
    const Sheet glow(glowTexture), atlas(atlasTexture);
    ASSERT_TRUE(glow.loaded());
    ASSERT_TRUE(atlas.loaded());
    for (const Picture& p : pictures())
        checkOutline(p, p.texture == glowTexture ? glow : atlas);
}

TEST(SpriteOutlines, TheGlowSheetRegionsSpanTheirPictures)
{
    // The rows above assume these rectangles; a moved region needs its outline made anew.
    const float* regions[] = {glowRegion, arrowRegion, sphereRegion, dotRegion};
    const int32_t rects[][4] = {
        {0, 64, 64, 128}, {96, 112, 112, 128}, {112, 112, 128, 128}, {64, 116, 76, 128}};
    for (int n = 0; n < 4; ++n) {
        float minS = 1, maxS = 0, minT = 1, maxT = 0;
        for (int c = 0; c < 4; ++c) {
            minS = std::fmin(minS, regions[n][c * 2]);
            maxS = std::fmax(maxS, regions[n][c * 2]);
            minT = std::fmin(minT, regions[n][c * 2 + 1]);
            maxT = std::fmax(maxT, regions[n][c * 2 + 1]);
        }
        EXPECT_EQ(minS * 128, rects[n][0]);
        EXPECT_EQ(minT * 128, rects[n][1]);
        EXPECT_EQ(maxS * 128, rects[n][2]);
        EXPECT_EQ(maxT * 128, rects[n][3]);
    }
}

TEST(SpriteOutlines, OnlyTheFontsPrintableCodesHaveGlyphOutlines)
{
    EXPECT_EQ(glyphOutline(32), nullptr);
    EXPECT_EQ(glyphOutline(127), nullptr);
    EXPECT_EQ(glyphOutline('!'), &spriteOutlines[firstGlyphOutline]);
    EXPECT_EQ(glyphOutline('~'), &spriteOutlines[firstGlyphOutline + '~' - '!']);
}

} // namespace
