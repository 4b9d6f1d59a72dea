// desktop_window.cpp: the boot screen layer: 22 rectangles in white, black and the scene's
// base colour, the name label added on top, then the typed message.
#include "show/desktop_window.h"

#include <GL/gl.h>

#include "show/overlays.h"
#include "show/render_path.h"
#include "show/show_state.h"
#include "show/text_writer.h"

namespace {

// A length a x W + b x H + trunc(k x s): every coordinate of the window has this form.
struct Span {
    int8_t perWidth;
    int8_t perHeight;
    float scaled;
};

struct FrameRectRule {
    FrameColor color;
    Span x, y, width, height;
};

constexpr FrameColor white = FrameColor::white;
constexpr FrameColor base = FrameColor::base;
constexpr FrameColor black = FrameColor::black;

constexpr FrameRectRule frameRules[frameRectCount] = {
    {white, {0, 0, 0}, {0, 0, 0}, {1, 0, -26.5f}, {0, 0, 10}},   // title bar
    {white, {1, 0, -25.5f}, {0, 0, 0}, {0, 0, 11}, {0, 0, 10}},  // behind the first gadget
    {white, {1, 0, -13.5f}, {0, 0, 0}, {0, 0, 11}, {0, 0, 10}},  // behind the second gadget
    {white, {1, 0, -1.5f}, {0, 0, 0}, {0, 0, 1.5f}, {0, 0, 10}}, // title bar end
    {white, {0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {0, 1, -10}},      // left border
    {white, {1, 0, -1}, {0, 0, 10}, {0, 0, 1}, {0, 1, -10}},     // right border
    {white, {0, 0, 1}, {0, 1, -1}, {1, 0, -2}, {0, 0, 1}},       // bottom border
    {base, {0, 0, 1}, {0, 0, 1}, {0, 0, 32}, {0, 0, 8}},         // ground of the label
    {base, {0, 0, 34.5f}, {0, 0, 2}, {1, 0, -62.5f}, {0, 0, 2}}, // upper title stripe
    {base, {0, 0, 34.5f}, {0, 0, 6}, {1, 0, -62.5f}, {0, 0, 2}}, // lower title stripe
    {base, {1, 0, -24.5f}, {0, 0, 1}, {0, 0, 7}, {0, 0, 6}},     // first gadget
    {white, {1, 0, -23.5f}, {0, 0, 2}, {0, 0, 5}, {0, 0, 4}},
    {black, {1, 0, -22.5f}, {0, 0, 3}, {0, 0, 7}, {0, 0, 6}},
    {black, {1, 0, -12.5f}, {0, 0, 1}, {0, 0, 7}, {0, 0, 6}}, // second gadget
    {base, {1, 0, -10.5f}, {0, 0, 2}, {0, 0, 7}, {0, 0, 7}},
    {white, {1, 0, -9.5f}, {0, 0, 3}, {0, 0, 5}, {0, 0, 5}},
    {white, {1, 0, -8}, {0, 1, -9}, {0, 0, 7}, {0, 0, 8}}, // sizing gadget
    {base, {1, 0, -7}, {0, 1, -8}, {0, 0, 6}, {0, 0, 7}},
    {white, {1, 0, -4}, {0, 1, -8}, {0, 0, 4}, {0, 0, 2}},
    {white, {1, 0, -7}, {0, 1, -5}, {0, 0, 2}, {0, 0, 5}},
    {white, {1, 0, -6}, {0, 1, -7}, {0, 0, 1}, {0, 0, 1}},
    {white, {1, 0, -4}, {0, 1, -5}, {0, 0, 2}, {0, 0, 3}},
};

int32_t spanLength(const Span& span, int32_t w, int32_t h, int32_t s)
{
    return span.perWidth * w + span.perHeight * h + static_cast<int32_t>(span.scaled * static_cast<float>(s));
}

// The system's name in dark letters on white, drawn at half width over the label ground.
struct LabelSprite {
    int32_t corners[8];
    float texCoords[8];
};
LabelSprite labelSprite;
constexpr float labelTexCoords[8] = {1.0f, 0.96875f, 1.0f, 1.0f, 0.75f, 1.0f, 0.75f, 0.96875f};

FrameRect frameRects[frameRectCount];

void setFrameColor(FrameColor color)
{
    switch (color) {
    case FrameColor::white:
        renderPath().setColor(1.0f, 1.0f, 1.0f);
        break;
    case FrameColor::base: {
        const float* base = show().sceneBaseColor;
        renderPath().setColor(base[0], base[1], base[2]);
        break;
    }
    case FrameColor::black:
        renderPath().setColor(0.0f, 0.0f, 0.0f);
        break;
    }
}

void drawLabel(int32_t s)
{
    const int32_t corners[8] = {33 * s, 9 * s, 33 * s, s, s, s, s, 9 * s};
    for (int i = 0; i < 8; ++i) {
        labelSprite.corners[i] = corners[i];
        labelSprite.texCoords[i] = labelTexCoords[i];
    }
    renderPath().loadIdentity();
    renderPath().draw(Primitive::quads, pixelQuads(labelSprite.corners, labelSprite.texCoords), 4);
}

} // namespace

void computeFrameRects(int32_t w, int32_t h, int32_t s, FrameRect rects[frameRectCount])
{
    for (int i = 0; i < frameRectCount; ++i) {
        const FrameRectRule& rule = frameRules[i];
        rects[i] = {rule.color, spanLength(rule.x, w, h, s), spanLength(rule.y, w, h, s),
                    spanLength(rule.width, w, h, s), spanLength(rule.height, w, h, s)};
    }
}

void drawBootScreenLayer()
{
    const OverlayLayout& layout = show().layout;
    const int32_t s = layout.pixelScale;
    RenderPath& path = renderPath();
    path.setTexturing(false);
    path.setBlending(false);
    computeFrameRects(layout.overlayWidth, layout.overlayHeight, s, frameRects);
    for (const FrameRect& rect : frameRects) {
        setFrameColor(rect.color);
        drawRect(rect.x, rect.y, rect.width, rect.height);
    }
    path.setTexturing(true);
    path.setBlending(true);
    path.setBlend(GL_ONE, GL_ONE);
    path.setColor(1.0f, 1.0f, 1.0f);
    drawLabel(s);
    drawTypedText();
}
