// Tests for the desktop window's rectangles (show/desktop_window.cpp: computeFrameRects).
#include <gtest/gtest.h>

#include "show/desktop_window.h"

namespace {

// One-letter aliases keep the expected rectangle table aligned in columns.
constexpr FrameColor W = FrameColor::white;
constexpr FrameColor B = FrameColor::base;
constexpr FrameColor K = FrameColor::black;

// The 22 expected rectangles are checked field by field, and failures report a 1-based rectangle
// number.
TEST(DesktopWindow, RectanglesOfTheWindowedScreen)
{
    // 800 x 500 at pixel scale 2, in drawing order.
    const FrameRect expected[frameRectCount] = {
        {W, 0, 0, 747, 20},    {W, 749, 0, 22, 20},   {W, 773, 0, 22, 20}, {W, 797, 0, 3, 20},
        {W, 0, 20, 2, 480},    {W, 798, 20, 2, 480},  {W, 2, 498, 796, 2}, {B, 2, 2, 64, 16},
        {B, 69, 4, 675, 4},    {B, 69, 12, 675, 4},   {B, 751, 2, 14, 12}, {W, 753, 4, 10, 8},
        {K, 755, 6, 14, 12},   {K, 775, 2, 14, 12},   {B, 779, 4, 14, 14}, {W, 781, 6, 10, 10},
        {W, 784, 482, 14, 16}, {B, 786, 484, 12, 14}, {W, 792, 484, 8, 4}, {W, 786, 490, 4, 10},
        {W, 788, 486, 2, 2},   {W, 792, 490, 4, 6},
    };
    FrameRect rects[frameRectCount];
    computeFrameRects(800, 500, 2, rects);
    for (int i = 0; i < frameRectCount; ++i) {
        EXPECT_EQ(rects[i].color, expected[i].color) << "rectangle " << i + 1;
        EXPECT_EQ(rects[i].x, expected[i].x) << "rectangle " << i + 1;
        EXPECT_EQ(rects[i].y, expected[i].y) << "rectangle " << i + 1;
        EXPECT_EQ(rects[i].width, expected[i].width) << "rectangle " << i + 1;
        EXPECT_EQ(rects[i].height, expected[i].height) << "rectangle " << i + 1;
    }
}

// Each half-unit offset is multiplied by the scale and rounded down. With scale 3, 34.5 gives
// 103.5 and becomes the x of 103, and 10.5 gives 31.5, placing rectangle 15 at 1366 - 31. At scale
// 2 the same offsets come out exact (69 and 800 - 21).
TEST(DesktopWindow, HalfScaledOffsetsTruncateAtAnOddPixelScale)
{
    // 1366 x 768 has pixel scale 3: t(26.5) = 79, t(62.5) = 187, t(1.5) = 4.
    FrameRect rects[frameRectCount];
    computeFrameRects(1366, 768, 3, rects);
    EXPECT_EQ(rects[0].width, 1366 - 79);
    EXPECT_EQ(rects[3].x, 1366 - 4);
    EXPECT_EQ(rects[3].width, 4);
    EXPECT_EQ(rects[8].x, 103);
    EXPECT_EQ(rects[8].width, 1366 - 187);
    EXPECT_EQ(rects[14].x, 1366 - 31);
}

} // namespace
