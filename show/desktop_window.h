// desktop_window.h: the boot screen: a mock home-computer desktop window framing the
// screen, with its name label and the typed message inside.
#pragma once
#include <cstdint>

// One of the window's rectangles: where and in which colour.
enum class FrameColor { white, base, black };
struct FrameRect {
    FrameColor color;
    int32_t x, y, width, height;
};
constexpr int frameRectCount = 22;

// The window's rectangles for a W x H screen at pixel scale s, in drawing order.
void computeFrameRects(int32_t w, int32_t h, int32_t s, FrameRect rects[frameRectCount]);

void drawBootScreenLayer();
