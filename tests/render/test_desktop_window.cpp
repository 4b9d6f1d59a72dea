// Render tests of the boot screen window (show/desktop_window.cpp): its 22 rectangles
// painted in order and colour, and the label added onto its ground.
#include <gtest/gtest.h>

#include <vector>

#include "show/desktop_window.h"
#include "show/overlays.h"
#include "show/show_state.h"
#include "show_fixture.h"

namespace {

// The byte form of the colour SetUp passes to drawOverlaysOver; a pixel that no rectangle covers
// must still hold it.
const Rgb sceneColor{byteOf(0.8f), byteOf(0.2f), byteOf(0.6f)}; // what shows through
// Copied into sceneBaseColor in SetUp; the second rectangle colour is built from it, and the
// label's dark texel keeps its blue.
const float baseColor[3] = {0.0625f, 0.09375f, 0.1875f};

class DesktopWindowTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {
protected:
    // The picture is drawn once here, so both tests for a screen size read the same frame; the
    // boot screen is the one layer flag this fixture sets after clearOverlayFlags.
    void SetUp() override
    {
        useTestAtlas();
        ASSERT_TRUE(openShow(GetParam().first, GetParam().second));
        clearOverlayFlags();
        show().bootScreenLayer = 1;
        for (int i = 0; i < 3; ++i) {
            show().sceneBaseColor[i] = baseColor[i];
        }
        show().currentMessage = "\r@"; // complete, cursor blinked off: no glyph at all
        show().cursorBlink = 0;
        drawOverlaysOver(0.8f, 0.2f, 0.6f);
        picture = readPicture();
    }
    void TearDown() override { closeShow(); }

    Picture picture;
};

TEST_P(DesktopWindowTest, PaintsItsRectanglesInOrderOverTheScene)
{
    const int32_t w = picture.width, h = picture.height;
    FrameRect rects[frameRectCount];
    // Painting the rectangles into expected in array order reproduces their overlap: a later
    // rectangle overwrites an earlier one, as it would when drawn.
    computeFrameRects(w, h, show().layout.pixelScale, rects);
    // Indexed by the rectangle's colour value cast to int: 0 is white, 1 the base colour, 2 black.
    const Rgb colors[3] = {
        {255, 255, 255}, {byteOf(baseColor[0]), byteOf(baseColor[1]), byteOf(baseColor[2])}, {0, 0, 0}};
    std::vector<Rgb> expected(static_cast<size_t>(w) * h, sceneColor);
    for (const FrameRect& r : rects) {
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                expected[static_cast<size_t>(y) * w + x] = colors[static_cast<int>(r.color)];
            }
        }
    }
    // rects[7] is taken as the label's rectangle; its pixels are not compared below.
    const FrameRect& label = rects[7];
    int mismatches = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool onLabel =
                x >= label.x && x < label.x + label.width && y >= label.y && y < label.y + label.height;
            const Rgb want = expected[static_cast<size_t>(y) * w + x];
            const Rgb got = picture.at(x, y);
            if (!onLabel && (got.r != want.r || got.g != want.g || got.b != want.b)) {
                // Only the first five mismatches are reported so a broken frame does not flood the
                // log; the count still covers all of them.
                if (++mismatches <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << got.r << " " << got.g << " "
                                  << got.b << ", want " << want.r << " " << want.g << " " << want.b;
                }
            }
        }
    }
    // Each pixel outside the label must hold exactly the colour the rectangle list predicts; the
    // label is left out here because its drawing changes those pixels, and
    // LabelSaturatesItsGroundAndItsLettersKeepTheBase checks them instead.
    EXPECT_EQ(mismatches, 0);
}

TEST_P(DesktopWindowTest, LabelSaturatesItsGroundAndItsLettersKeepTheBase)
{
    const int32_t s = show().layout.pixelScale;
    // The label covers (s, s) to (33s, 9s), 64 texels to 32s pixels and 8 texels to 8s.
    const int32_t darkX = s + (labelDarkTexelX - 192) * s / 2;
    const int32_t darkY = s + labelDarkTexelY * s;
    for (int32_t y = s; y < 9 * s; ++y) {
        for (int32_t x = s; x < 33 * s; ++x) {
            const bool dark = x >= darkX && x < darkX + s / 2 && y >= darkY && y < darkY + s;
            const Rgb got = picture.at(x, y);
            // Every label pixel is saturated to blue 255 except the one dark texel, which keeps
            // the base colour's blue byte.
            const int want = dark ? byteOf(baseColor[2]) : 255;
            ASSERT_EQ(got.b, want) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DesktopWindowTest,
                         ::testing::Values(std::make_pair(800, 500), std::make_pair(1920, 1080),
                                           std::make_pair(1366, 768)));

} // namespace
