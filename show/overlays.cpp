// overlays.cpp: the 2D layout, drawRect, and the sprite, shade, bar, flash and scanline
// layers of the 2D pass.
#include "show/overlays.h"

#include <GL/gl.h>

#include <cmath>

#include "show/debug_panel.h"
#include "show/desktop_window.h"
#include "show/random_field.h"
#include "show/render_path.h"
#include "show/show_state.h"

int32_t pixelScale = 1;
int32_t barHeight = 0;
int32_t edgeBand = 0;
int32_t sideLogoY = 0;
int32_t pirateX = 0, pirateY = 0;
int32_t hatX = 0, hatY = 0;
int32_t creditsX = 0, creditsY = 0;
int32_t badgeX = 0, badgeY = 0;
int32_t nameStripX = 0, nameStripY = 0;

Sprite sideLogoSprite;
Sprite pirateBodySprite;
Sprite hatSprite;
Sprite creditsSprite;
Sprite badgeSprite;
Sprite nameStripSprite;
int32_t fullScreenQuad[8];

int32_t overlayWidth = 0;
int32_t overlayHeight = 0;

namespace {

constexpr float pirateRestVTop = 0.34375f;

int32_t edgeShadeCorners[16];
float edgeShadeColors[32];
float scanlineTexCoords[8];
float zeroTexCoords[16]; // for untextured array draws, so no stale pointer is read

// Whole texel columns at the sides of a picture that are black in every frame it shows. The
// overlays that draw such pictures blend with a destination factor of 1 at source alpha 1,
// where a black texel leaves the screen as it is, so their quads leave these out; each pixel
// kept still shows the texel it showed.
struct BlackColumns {
    int32_t left, right;
};

// A sprite of w x h pixels showing the atlas rectangle given, s pixels a texel where columns
// are cut off.
void setSprite(Sprite* sprite, int32_t w, int32_t h, float uLeft, float uRight, float vBottom, float vTop,
               BlackColumns black = {})
{
    constexpr float texel = 1.0f / 256.0f;
    const int32_t left = black.left * pixelScale, right = w - black.right * pixelScale;
    uLeft += black.left * texel;
    uRight -= black.right * texel;
    const int32_t corners[8] = {right, 0, left, 0, left, h, right, h};
    const float texCoords[8] = {uRight, vTop, uLeft, vTop, uLeft, vBottom, uRight, vBottom};
    for (int i = 0; i < 8; ++i) {
        sprite->corners[i] = corners[i];
        sprite->texCoords[i] = texCoords[i];
    }
}

void setQuad(int32_t* corners, int32_t top, int32_t bottom, int32_t width)
{
    const int32_t quad[8] = {width, top, 0, top, 0, bottom, width, bottom};
    for (int i = 0; i < 8; ++i) {
        corners[i] = quad[i];
    }
}

void setEdgeShade(int32_t w, int32_t h, int32_t q)
{
    setQuad(edgeShadeCorners, 0, q, w);
    setQuad(edgeShadeCorners + 8, h - q, h, w);
    const float outer[4] = {0.375f, 0.125f, 0.0f, 0.375f};
    const float inner[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Corners 0, 1 (top edge), 6, 7 (bottom edge) are on the screen's border.
    for (int corner = 0; corner < 8; ++corner) {
        const bool onBorder = corner < 2 || corner > 5;
        for (int c = 0; c < 4; ++c) {
            edgeShadeColors[corner * 4 + c] = onBorder ? outer[c] : inner[c];
        }
    }
}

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
    renderPath().draw(Primitive::quads, pixelQuads(fullScreenQuad, texCoords), 4);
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

void computeOverlayLayout(int32_t width, int32_t height)
{
    const int32_t s = width / 400;
    overlayWidth = width;
    overlayHeight = height;
    pixelScale = s;
    // The float factor taken at double precision: 500 rows give 4, not 5.
    barHeight = static_cast<int32_t>(height * static_cast<double>(0.01f));
    edgeBand = height / 4;
    sideLogoY = 10 * s + (height - 248 * s) / 2;
    pirateX = 2 * s;
    pirateY = height - 95 * s;
    hatX = 19 * s;
    hatY = height - 137 * s;
    creditsX = (width - 76 * s) / 2 - 16 * s;
    creditsY = (height - 76 * s) / 2;
    badgeX = width - 26 * s;
    badgeY = height - 18 * s;
    nameStripX = 3 * s;
    nameStripY = height - 8 * s;

    setSprite(&sideLogoSprite, 40 * s, 238 * s, 0.84375f, 1.0f, 0.0078125f, 0.9375f, {5, 0});
    // The body stretches up to 8 texel rows above its rest: its columns are cut as black there too.
    setSprite(&pirateBodySprite, 120 * s, 86 * s, 0.0f, 0.46875f, 0.0078125f, pirateRestVTop, {12, 1});
    setSprite(&hatSprite, 70 * s, 44 * s, 0.0f, 0.2734375f, 0.578125f, 0.74609375f);
    setSprite(&creditsSprite, 104 * s, 76 * s, 0.4375f, 0.84375f, 0.375f, 0.671875f);
    setSprite(&badgeSprite, 16 * s, 16 * s, 0.5f, 0.5625f, 0.9375f, 1.0f);
    setSprite(&nameStripSprite, 80 * s, 5 * s, 0.5f, 0.8125f, 0.91796875f, 0.9375f, {4, 5});
    setQuad(fullScreenQuad, 0, height, width);
    setEdgeShade(width, height, edgeBand);
    const float rows = static_cast<float>(height) / 256.0f;
    const float scanline[8] = {0.0f, 1.0f / 256.0f, 0.0f, 0.0f, rows, 0.0f, rows, 1.0f / 256.0f};
    for (int i = 0; i < 8; ++i) {
        scanlineTexCoords[i] = scanline[i];
    }
}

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
    const int32_t s = pixelScale;
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 0.9f, 0.8f);
    const Show& state = show();
    const double kick =
        std::fabs(cosine((state.showTime - state.beatPulseStartTime) * 16.0f) * 4 * s * state.beatPulse);
    drawSpriteAt(sideLogoSprite, (overlayWidth - 48 * s) - kick, sideLogoY);
}

void drawEdgeShadeLayer()
{
    RenderPath& path = renderPath();
    path.setTexturing(false);
    path.setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    path.loadIdentity();
    path.draw(Primitive::quads, pixelQuads(edgeShadeCorners, zeroTexCoords, edgeShadeColors), 8);
    path.setTexturing(true);
}

void drawPirateLayer()
{
    const int32_t s = pixelScale;
    const Show& state = show();
    const float p = state.showTime - state.beatPulseStartTime;
    const double bodyY = pirateY - std::fabs(4 * s * cosine(8.0f * p) * state.beatPulse);
    const double hatTop = hatY - std::fabs(8 * s * sine(8.0f * p) * state.beatPulse);
    // How far the hat has left its resting place above the body; the body stretches to it.
    const float c = static_cast<float>(hatTop - bodyY - 44 * s + 86 * s);
    pirateBodySprite.corners[5] = pirateBodySprite.corners[7] = 86 * s - static_cast<int32_t>(c);
    pirateBodySprite.texCoords[1] = pirateBodySprite.texCoords[3] =
        pirateRestVTop - (c / static_cast<float>(s)) / 256.0f;
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    drawSpriteAt(pirateBodySprite, pirateX, bodyY + c);
    drawSpriteAt(hatSprite, hatX, hatTop);
}

void drawCreditsLayer()
{
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    drawSpriteAt(creditsSprite, creditsX, creditsY);
}

void drawLoadingBarsLayer()
{
    const int32_t w = overlayWidth;
    const int32_t splitCells = w / 16;
    renderPath().setTexturing(false);
    renderPath().setBlending(false);
    drawBarColor();
    for (int32_t i = 0; i < overlayHeight; ++i) {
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
    const int32_t s = pixelScale;
    renderPath().setBlend(GL_SRC_COLOR, GL_ONE);
    const Show& state = show();
    const double hop = std::fabs(cosine((state.showTime - state.offbeatPulseStartTime) * 10.0f) * 4 * s *
                                 state.offbeatPulse);
    renderPath().setColor(1.0f, 1.0f, 1.0f);
    drawSpriteAt(badgeSprite, badgeX, badgeY - hop);
}

void drawNameStripLayer()
{
    renderPath().setBlend(GL_SRC_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(0.5f, 0.375f, 0.375f);
    drawSpriteAt(nameStripSprite, nameStripX, nameStripY);
}

void drawScanlineLayer()
{
    renderPath().setBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    renderPath().setColor(1.0f, 1.0f, 1.0f, 0.5f);
    drawFullScreenQuad(scanlineTexCoords);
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
