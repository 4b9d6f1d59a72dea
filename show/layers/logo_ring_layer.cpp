// logoRingLayer: one 8-vertex draw per visible logo character on a sphere around the
// camera's centre, glyphs tangent to the sphere and facing outwards. Writes camera y.
#include "show/layers/logo_ring_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/logo_glyphs.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/random_field.h"
#include "show/show_state.h"
#include "show/text_writer.h"
#include "show/texts.h"

namespace {

constexpr float cellStep = 4.0f; // degrees per character and per half line

} // namespace

float logoRingRadius(float elapsed, float pulse)
{
    return static_cast<float>(cosine(elapsed * 16) * (pulse * 0.375f) + 7.5);
}

float logoRingLatitude(int line)
{
    return -cellStep * 8 + line * 2 * cellStep;
}

float logoRingLongitude(int column)
{
    return column * cellStep;
}

void drawLogoRingLayer()
{
    drawnText = logoText;
    measureText();
    spriteCorners(glyphQuads);
    spriteColors(glyphColors);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    const float radius = logoRingRadius(show().showTime - show().offbeatPulseStartTime, show().offbeatPulse);
    LayerCamera& camera = layerCamera;
    const float centreDepth = camera.z;
    camera.y = -0.25f;
    forEachTextGlyph(drawnText, textLength, [&](uint8_t c, int32_t column, int32_t line) {
        float glyphTexCoords[16]; // the batch copies them with the sprite
        buildGlyphTexCoords(glyphTexCoords, c);
        spriteTexCoords(glyphTexCoords);
        spriteOutline(glyphOutline(c));
        spriteLoadIdentity();
        spriteTranslate(0, camera.y, centreDepth);
        spriteRotate(camera.spin, 1, 1, 1);
        spriteRotate(camera.yaw + 65 + logoRingLongitude(column), 0, 1, 0);
        spriteRotate(logoRingLatitude(line), 1, 0, 0);
        spriteTranslate(0, 0, radius);
        drawLayerSprite(8);
    });
    spriteColors(nullptr);
    spriteOutline(nullptr);
}
