// overlays.cpp: drawRect, and the sprite, shade, bar, flash and scanline layers of the 2D
// pass.
#include "show/overlays.h"

#include <GL/gl.h>

#include <cmath>

#include "show/debug_panel.h"
#include "show/desktop_window.h"
#include "show/random_field.h"
#include "show/render_path.h"
#include "show/show_state.h"

namespace {

constexpr float zeroTexCoords[16] = {}; // for untextured array draws, so no stale pointer is read

void drawSpriteAt(const Sprite& sprite, double x, double y)
{
    RenderPath& path = renderPath();
    path.loadIdentity();
    path.translate(static_cast<float>(x), static_cast<float>(y), 0.0f);
    path.draw(Primitive::quads, pixelQuads(sprite.corners, sprite.texCoords), 4);
}

void drawFullScreenQuad(const float* texCoords)
{
    renderPath().loadIdentity();
    renderPath().draw(Primitive::quads, pixelQuads(show().layout.fullScreenQuad, texCoords), 4);
}

// The component of one colour draw; *carry becomes the carry-in of the next component.
float drawColorComponent(uint32_t* carry)
{
    const int32_t remainder = nextRandom(*carry) % 128;
    *carry = remainder < 0 ? 1u : 0u;
    return static_cast<float>(remainder + 128) / 256.0f;
}

void drawBarColor()
{
    uint32_t carry = 0;
    const float blue = drawColorComponent(&carry);
    const float green = drawColorComponent(&carry);
    const float red = drawColorComponent(&carry);
    renderPath().setColor(red, green, blue);
}

} // namespace

VertexSource pixelQuads(const int32_t* corners, const float* texCoords, const float* colors)
{
    return {corners, 2, true, texCoords, colors, 4, 0};
}

void drawRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    const int32_t corners[8] = {x + width, y, x, y, x, y + height, x + width, y + height};
    renderPath().loadIdentity();
    renderPath().draw(Primitive::quads, pixelQuads(corners, nullptr), 4);
}

// ---------------------------------------------------------------------------------------
// The layers
// ---------------------------------------------------------------------------------------

void drawSideLogoLayer()
{
    const Show& state = show();
    const OverlayLayout& layout = state.layout;
    const int32_t s = layout.pixelScale;
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 0.9f, 0.8f);
    const double kick =
        std::fabs(cosine((state.showTime - state.beatPulseStartTime) * 16.0f) * 4 * s * state.beatPulse);
    drawSpriteAt(layout.sideLogoSprite, (layout.overlayWidth - 48 * s) - kick, layout.sideLogoY);
}

void drawEdgeShadeLayer()
{
    RenderPath& path = renderPath();
    path.setTexturing(false);
    path.setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    path.loadIdentity();
    const OverlayLayout& layout = show().layout;
    path.draw(Primitive::quads, pixelQuads(layout.edgeShadeCorners, zeroTexCoords, layout.edgeShadeColors),
              8);
    path.setTexturing(true);
}

void drawPirateLayer()
{
    Show& state = show();
    OverlayLayout& layout = state.layout;
    const int32_t s = layout.pixelScale;
    const float p = state.showTime - state.beatPulseStartTime;
    const double bodyY = layout.pirateY - std::fabs(4 * s * cosine(8.0f * p) * state.beatPulse);
    const double hatTop = layout.hatY - std::fabs(8 * s * sine(8.0f * p) * state.beatPulse);
    // How far the hat has left its resting place above the body; the body stretches to it.
    const float c = static_cast<float>(hatTop - bodyY - 44 * s + 86 * s);
    Sprite& body = layout.pirateBodySprite;
    body.corners[5] = body.corners[7] = 86 * s - static_cast<int32_t>(c);
    body.texCoords[1] = body.texCoords[3] = pirateRestVTop - (c / static_cast<float>(s)) / 256.0f;
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    drawSpriteAt(body, layout.pirateX, bodyY + c);
    drawSpriteAt(layout.hatSprite, layout.hatX, hatTop);
}

void drawCreditsLayer()
{
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    const OverlayLayout& layout = show().layout;
    drawSpriteAt(layout.creditsSprite, layout.creditsX, layout.creditsY);
}

void drawLoadingBarsLayer()
{
    const OverlayLayout& layout = show().layout;
    const int32_t w = layout.overlayWidth, barHeight = layout.barHeight;
    const int32_t splitCells = w / 16;
    renderPath().setTexturing(false);
    renderPath().setBlending(false);
    drawBarColor();
    for (int32_t i = 0; i < layout.overlayHeight; ++i) {
        const int32_t y = i * barHeight - barHeight;
        if (nextRandom() % 4 != 0) {
            drawRect(0, y, w, barHeight);
            continue;
        }
        if (nextRandom() % 4 == 0) {
            drawBarColor();
        }
        // A screen narrower than one split cell has nowhere to split.
        const int32_t x = splitCells > 0 ? (nextRandom() % splitCells) * 16 : 0;
        drawRect(0, y, x, barHeight);
        if (nextRandom() % 8 == 0) {
            drawBarColor();
        }
        drawRect(x, y, w - x, barHeight);
    }
    renderPath().setBlending(true);
    renderPath().setTexturing(true);
}

void drawFlashLayer()
{
    renderPath().setTexturing(false);
    renderPath().setBlend(GL_ONE, GL_ONE);
    Show& state = show();
    const float phase = state.showTime - state.flashStartTime;
    if (phase > halfPi) {
        state.flashLayer = 0;
    }
    const float v = static_cast<float>(1.0 - sine(phase));
    renderPath().setColor(v, v, v);
    drawFullScreenQuad(zeroTexCoords);
    renderPath().setTexturing(true);
}

void drawBadgeLayer()
{
    const Show& state = show();
    const OverlayLayout& layout = state.layout;
    const int32_t s = layout.pixelScale;
    renderPath().setBlend(GL_SRC_COLOR, GL_ONE);
    const double hop = std::fabs(cosine((state.showTime - state.offbeatPulseStartTime) * 10.0f) * 4 * s *
                                 state.offbeatPulse);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    drawSpriteAt(layout.badgeSprite, layout.badgeX, layout.badgeY - hop);
}

void drawNameStripLayer()
{
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(0.5f, 0.375f, 0.375f);
    const OverlayLayout& layout = show().layout;
    drawSpriteAt(layout.nameStripSprite, layout.nameStripX, layout.nameStripY);
}

void drawScanlineLayer()
{
    renderPath().setBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f, 0.5f);
    drawFullScreenQuad(show().layout.scanlineTexCoords);
}

namespace {

constexpr bool setByScenes = true;
constexpr bool setElsewhere = false;

constexpr OverlayLayer overlayRows[] = {
    {"sideLogo", &Show::sideLogoLayer, drawSideLogoLayer, setByScenes},
    {"edgeShade", &Show::edgeShadeLayer, drawEdgeShadeLayer, setByScenes},
    {"pirate", &Show::pirateLayer, drawPirateLayer, setByScenes},
    {"credits", &Show::creditsLayer, drawCreditsLayer, setByScenes},
    {"loadingBars", &Show::loadingBarsLayer, drawLoadingBarsLayer, setElsewhere},
    {"bootScreen", &Show::bootScreenLayer, drawBootScreenLayer, setElsewhere},
    {"flash", &Show::flashLayer, drawFlashLayer, setElsewhere},
    {"badge", &Show::badgeLayer, drawBadgeLayer, setByScenes},
    {"nameStrip", &Show::nameStripLayer, drawNameStripLayer, setByScenes},
    {"debugPanel", &Show::debugPanelLayer, drawDebugPanelLayer, setElsewhere},
    {"scanline", &Show::scanlineLayer, drawScanlineLayer, setElsewhere},
};

} // namespace

const std::span<const OverlayLayer> overlayTable = overlayRows;

void drawOverlays()
{
    for (const OverlayLayer& layer : overlayTable) {
        if (show().*layer.flag) {
            layer.draw();
        }
    }
}
