// The glyph quad, colours and texture coordinates of the logo layers: the atlas font
// grid of 16 columns of 8 x 8-texel cells.
#include "show/layers/logo_glyphs.h"

const float glyphQuads[16] = {-0.25f, -0.5f, 0.25f,  -0.5f, 0.25f,  0.5f, -0.25f, 0.5f,
                              0.25f,  -0.5f, -0.25f, -0.5f, -0.25f, 0.5f, 0.25f,  0.5f};

const float glyphColors[24] = {0.25f, 0.75f,  1.0f,   0.25f, 0.75f,  1.0f,   0.25f,  0.75f,
                               1.0f,  0.25f,  0.75f,  1.0f,  0.875f, 0.25f,  0.125f, 0.875f,
                               0.25f, 0.125f, 0.875f, 0.25f, 0.125f, 0.875f, 0.25f,  0.125f};

void buildGlyphTexCoords(float coords[16], uint8_t c)
{
    const int32_t column = c % 16;
    const float left = column * 0.03125f;
    const float right = left + 0.03125f;
    const float top = 1 - (c - column) * 0.001953125f;
    const float bottom = top - 0.03125f;
    const float pairs[16] = {left,  bottom, right, bottom, right, top, left,  top,
                             right, bottom, left,  bottom, left,  top, right, top};
    for (int n = 0; n < 16; ++n)
        coords[n] = pairs[n];
}
