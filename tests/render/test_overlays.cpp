// Render tests of the 2D layers (show/overlays.cpp): where each sprite lands, the beat
// kicks, the edge shade, loading bars, flash, scanlines and the drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "show/overlays.h"
#include "show/show_state.h"
#include "show_fixture.h"

namespace {

struct Box {
    int32_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1; // x1, y1 exclusive

    int32_t width() const { return x1 - x0; }
    int32_t height() const { return y1 - y0; }
};

bool lit(const Rgb& c)
{
    return c.r + c.g + c.b > 0;
}

// The bounding box of the non-black pixels inside [x0, x1) x [y0, y1).
Box litBox(const Picture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    Box box;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            if (lit(p.at(x, y))) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1);
                box.y1 = std::max(box.y1, y + 1);
            }
        }
    }
    return box;
}

Box wholeBox(const Picture& p)
{
    return litBox(p, 0, 0, p.width, p.height);
}

class OverlaysTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {
protected:
    void SetUp() override
    {
        useTestAtlas();
        ASSERT_TRUE(openShow(GetParam().first, GetParam().second));
        clearOverlayFlags();
        w = GetParam().first;
        h = GetParam().second;
        s = show().layout.pixelScale;
    }
    void TearDown() override { closeShow(); }

    Picture drawOnly(LayerFlag flag)
    {
        show().*flag = 1;
        drawOverlaysOver(0.0f, 0.0f, 0.0f);
        show().*flag = 0;
        return readPicture();
    }

    int32_t w = 0, h = 0, s = 0;
};

void expectBox(const Box& box, int32_t x, int32_t y, int32_t width, int32_t height, const char* what)
{
    EXPECT_EQ(box.x0, x) << what;
    EXPECT_EQ(box.y0, y) << what;
    EXPECT_EQ(box.width(), width) << what;
    EXPECT_EQ(box.height(), height) << what;
}

TEST_P(OverlaysTest, SpritesRestAtTheirLayoutPositions)
{
    // Expected places written out from the layout rules, sizes in pixel-scale units. The test
    // atlas is lit everywhere, so the side columns the quads leave out (black in the show's
    // atlas: 5 left of the side logo, 12 left and 1 right of the body, 4 and 5 of the name
    // strip) stay dark here.
    expectBox(wholeBox(drawOnly(&Show::sideLogoLayer)), w - 48 * s + 5 * s, 10 * s + (h - 248 * s) / 2,
              35 * s, 238 * s, "side logo");
    expectBox(wholeBox(drawOnly(&Show::creditsLayer)), (w - 76 * s) / 2 - 16 * s, (h - 76 * s) / 2, 104 * s,
              76 * s, "credits");
    expectBox(wholeBox(drawOnly(&Show::badgeLayer)), w - 26 * s, h - 18 * s, 16 * s, 16 * s, "badge");
    expectBox(wholeBox(drawOnly(&Show::nameStripLayer)), 3 * s + 4 * s, h - 8 * s, 71 * s, 5 * s,
              "name strip");
    const Picture pirate = drawOnly(&Show::pirateLayer);
    // Left of the hat only the body; above the body only the hat.
    expectBox(litBox(pirate, 0, 0, 19 * s, h), 2 * s + 12 * s, h - 95 * s, 5 * s, 86 * s, "pirate body");
    expectBox(litBox(pirate, 0, 0, w, h - 95 * s), 19 * s, h - 137 * s, 70 * s, 42 * s, "hat");
}

TEST_P(OverlaysTest, BeatKicksTheSpritesAtThePulseStart)
{
    show().beatPulse = 1.0f;
    show().offbeatPulse = 1.0f;
    show().beatPulseStartTime = show().offbeatPulseStartTime = show().showTime;
    // The side logo kicks 4s left (its quad starts 5s in), the badge hops 4s up.
    EXPECT_EQ(wholeBox(drawOnly(&Show::sideLogoLayer)).x0, w - 48 * s - 4 * s + 5 * s);
    EXPECT_EQ(wholeBox(drawOnly(&Show::badgeLayer)).y0, h - 18 * s - 4 * s);
    // The body bobs up 4s at its bottom while its top stays 42s below the resting hat.
    const Picture pirate = drawOnly(&Show::pirateLayer);
    const Box body = litBox(pirate, 0, 0, 19 * s, h);
    EXPECT_EQ(body.y0, h - 95 * s);
    EXPECT_EQ(body.y1, h - 95 * s + 86 * s - 4 * s);
    EXPECT_EQ(litBox(pirate, 0, 0, w, h - 95 * s).y0, h - 137 * s);
}

TEST_P(OverlaysTest, EdgeShadeDarkensAndTintsOnlyTheOuterQuarters)
{
    show().edgeShadeLayer = 1;
    drawOverlaysOver(0.5f, 0.5f, 0.5f);
    const Picture p = readPicture();
    // At the border: picture x 0.375 plus the square of (0.375, 0.125, 0).
    const Rgb top = p.at(w / 2, 0);
    EXPECT_NEAR(top.r, byteOf(0.5f * 0.375f + 0.140625f), 2);
    EXPECT_NEAR(top.g, byteOf(0.5f * 0.375f + 0.015625f), 2);
    EXPECT_NEAR(top.b, byteOf(0.5f * 0.375f), 2);
    EXPECT_NEAR(p.at(w / 2, h - 1).r, top.r, 2);
    // From a quarter in, the picture is untouched.
    for (int32_t y : {h / 4, h / 2, h - h / 4 - 1}) {
        const Rgb c = p.at(w / 3, y);
        EXPECT_EQ(c.r, 128) << y;
        EXPECT_EQ(c.b, 128) << y;
    }
}

TEST_P(OverlaysTest, ScanlinesHalveEveryEvenRow)
{
    show().scanlineLayer = 1;
    drawOverlaysOver(0.5f, 0.5f, 0.5f);
    const Picture p = readPicture();
    for (int32_t y = 0; y < h; ++y) {
        const Rgb c = p.at(w / 2 + y % 7, y);
        EXPECT_NEAR(c.g, y % 2 ? 128 : 64, 1) << "row " << y;
    }
}

TEST_P(OverlaysTest, LoadingBarsAreBarHeightBandsSplitOnSixteenPixelColumns)
{
    const Picture p = drawOnly(&Show::loadingBarsLayer);
    const int32_t bar = show().layout.barHeight;
    for (int32_t band = 0; band + bar <= h; band += bar) {
        for (int32_t x = 0; x < w; ++x) {
            const Rgb c = p.at(x, band);
            EXPECT_TRUE(c.r > 0 && c.g > 0 && c.b > 0) << x << "," << band;
            for (int32_t y = band + 1; y < band + bar; ++y) {
                const Rgb d = p.at(x, y);
                ASSERT_TRUE(d.r == c.r && d.g == c.g && d.b == c.b) << x << "," << y;
            }
            if (x % 16 != 0) {
                const Rgb left = p.at(x - 1, band);
                ASSERT_TRUE(left.r == c.r && left.g == c.g && left.b == c.b) << x << "," << band;
            }
        }
    }
}

TEST_P(OverlaysTest, FlashStartsWhiteAndEndsItselfPastAQuarterTurn)
{
    show().flashLayer = 1;
    show().flashStartTime = show().showTime;
    drawOverlaysOver(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(readPicture().at(w / 2, h / 2).g, 255);
    EXPECT_TRUE(show().flashLayer);

    show().flashStartTime = show().showTime - 1.6f; // phase just past pi / 2
    drawOverlaysOver(0.0f, 0.0f, 0.0f);
    EXPECT_LE(readPicture().at(w / 2, h / 2).g, 1);
    EXPECT_FALSE(show().flashLayer);
}

TEST_P(OverlaysTest, WindowCoversTheBarsAndScanlinesComeLast)
{
    show().loadingBarsLayer = show().bootScreenLayer = show().scanlineLayer = 1;
    drawOverlaysOver(0.0f, 0.0f, 0.0f);
    const Picture p = readPicture();
    // The title bar (white) lies over the bars; the scanlines then halve its even rows.
    EXPECT_EQ(p.at(s / 2, 1).g, 255);
    EXPECT_NEAR(p.at(s / 2, 2).g, 128, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, OverlaysTest,
                         ::testing::Values(std::make_pair(800, 500), std::make_pair(1920, 1080)));

} // namespace
