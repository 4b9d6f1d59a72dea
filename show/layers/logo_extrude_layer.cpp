// logoExtrudeLayer: 32 front-quad draws per visible logo character, slices 0.25 apart
// from the glyph's plane towards the viewer, gray falling towards the front with a
// growing red excess. Writes camera x.
#include "show/layers/logo_extrude_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/logo_glyphs.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/random_field.h"
#include "show/text_writer.h"
#include "show/texts.h"

int32_t extrudeSlices = 32;

namespace {

constexpr float cellStep = 0.875f; // x step per character, half the line step
constexpr float blockDepth = -18.0f;
constexpr float blockTilt = -5.0f; // degrees about x

void drawExtrudedGlyph(uint8_t c, float x, float y, float sliceStep)
{
    float glyphTexCoords[16]; // the batch copies them with each slice
    buildGlyphTexCoords(glyphTexCoords, c);
    spriteTexCoords(glyphTexCoords);
    spriteOutline(glyphOutline(c));
    spriteLoadIdentity();
    spriteTranslate(x, y, blockDepth);
    spriteRotate(blockTilt, 1, 0, 0);
    spriteScale(2, 2, 1);
    for (int32_t n = 0; n < extrudeSlices; ++n) {
        const float gray = 0.25f - n * sliceStep;
        spriteTranslate(0, 0, 0.25f);
        spriteColor(n * 0.00125f + gray, gray, gray);
        drawLayerSprite(4);
    }
}

} // namespace

float logoExtrudeLeft(float t, int32_t longestLine)
{
    return static_cast<float>(cosine(0.375f * t) * 17 + (-cellStep * 0.5f * longestLine));
}

void drawLogoExtrudeLayer()
{
    drawnText = logoText;
    measureText();
    layerCamera.x = logoExtrudeLeft(sceneTime(), textLongestLine);
    const float left = layerCamera.x;
    const float top = textLineCount * cellStep + cellStep;
    extrudeSlices = 32;
    const float sliceStep = 0.25f / extrudeSlices;
    spriteCorners(glyphQuads);
    setSpriteBlend(GL_DST_COLOR, GL_ONE);
    forEachTextGlyph(drawnText, textLength, [&](uint8_t c, int32_t column, int32_t line) {
        drawExtrudedGlyph(c, left + column * cellStep, top - line * 2 * cellStep, sliceStep);
    });
}
