// overlay_layout.cpp: the 2D layout from the screen size.
#include "show/overlay_layout.h"

#include "show/show_state.h"

namespace {

// Whole texel columns at the sides of a picture that are black in every frame it shows. The
// overlays that draw such pictures blend with a destination factor of 1 at source alpha 1,
// where a black texel leaves the screen as it is, so their quads leave these out; each pixel
// kept still shows the texel it showed.
struct BlackColumns {
    int32_t left, right;
};

// A sprite of w x h pixels showing the atlas rectangle given, s pixels a texel where columns
// are cut off.
void setSprite(Sprite* sprite, int32_t s, int32_t w, int32_t h, float uLeft, float uRight, float vBottom,
               float vTop, BlackColumns black = {})
{
    constexpr float texel = 1.0f / 256.0f;
    const int32_t left = black.left * s, right = w - black.right * s;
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

void setEdgeShade(OverlayLayout& layout, int32_t w, int32_t h, int32_t q)
{
    setQuad(layout.edgeShadeCorners, 0, q, w);
    setQuad(layout.edgeShadeCorners + 8, h - q, h, w);
    const float outer[4] = {0.375f, 0.125f, 0.0f, 0.375f};
    const float inner[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Corners 0, 1 (top edge), 6, 7 (bottom edge) are on the screen's border.
    for (int corner = 0; corner < 8; ++corner) {
        const bool onBorder = corner < 2 || corner > 5;
        for (int c = 0; c < 4; ++c) {
            layout.edgeShadeColors[corner * 4 + c] = onBorder ? outer[c] : inner[c];
        }
    }
}

} // namespace

OverlayLayout overlayLayout(int32_t width, int32_t height)
{
    const int32_t s = width / 400;
    OverlayLayout l;
    l.overlayWidth = width;
    l.overlayHeight = height;
    l.pixelScale = s;
    // The float factor taken at double precision: 500 rows give 4, not 5.
    l.barHeight = static_cast<int32_t>(height * static_cast<double>(0.01f));
    l.edgeBand = height / 4;
    l.sideLogoY = 10 * s + (height - 248 * s) / 2;
    l.pirateX = 2 * s;
    l.pirateY = height - 95 * s;
    l.hatX = 19 * s;
    l.hatY = height - 137 * s;
    l.creditsX = (width - 76 * s) / 2 - 16 * s;
    l.creditsY = (height - 76 * s) / 2;
    l.badgeX = width - 26 * s;
    l.badgeY = height - 18 * s;
    l.nameStripX = 3 * s;
    l.nameStripY = height - 8 * s;

    setSprite(&l.sideLogoSprite, s, 40 * s, 238 * s, 0.84375f, 1.0f, 0.0078125f, 0.9375f, {5, 0});
    // The body stretches up to 8 texel rows above its rest: its columns are cut as black there too.
    setSprite(&l.pirateBodySprite, s, 120 * s, 86 * s, 0.0f, 0.46875f, 0.0078125f, pirateRestVTop, {12, 1});
    setSprite(&l.hatSprite, s, 70 * s, 44 * s, 0.0f, 0.2734375f, 0.578125f, 0.74609375f);
    setSprite(&l.creditsSprite, s, 104 * s, 76 * s, 0.4375f, 0.84375f, 0.375f, 0.671875f);
    setSprite(&l.badgeSprite, s, 16 * s, 16 * s, 0.5f, 0.5625f, 0.9375f, 1.0f);
    setSprite(&l.nameStripSprite, s, 80 * s, 5 * s, 0.5f, 0.8125f, 0.91796875f, 0.9375f, {4, 5});
    setQuad(l.fullScreenQuad, 0, height, width);
    setEdgeShade(l, width, height, l.edgeBand);
    const float rows = static_cast<float>(height) / 256.0f;
    const float scanline[8] = {0.0f, 1.0f / 256.0f, 0.0f, 0.0f, rows, 0.0f, rows, 1.0f / 256.0f};
    for (int i = 0; i < 8; ++i) {
        l.scanlineTexCoords[i] = scanline[i];
    }
    return l;
}

void computeOverlayLayout(int32_t width, int32_t height)
{
    show().layout = overlayLayout(width, height);
}
