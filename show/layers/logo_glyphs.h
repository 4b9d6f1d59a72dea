// What the two logo layers share: the double-sided glyph quad, its colours, the glyph
// texture coordinates in the atlas font, and the walk over a text's character cells.
#pragma once
#include <cstdint>

// Two quads over one 0.5 x 1.0 rectangle: the first faces +z, the second shows only
// from behind (back faces are culled).
extern const float glyphQuads[16];
// Light blue for the front quad's corners, orange-red for the back quad's.
extern const float glyphColors[24];

// The 8 (s, t) pairs of code c for both quads of glyphQuads (the back reads mirrored).
void buildGlyphTexCoords(float coords[16], uint8_t c);

// Calls glyph(c, column, line) for every code above 32 among the first length codes of
// text. A line break (13) starts the next line at column 0; every other code, drawn or
// not, takes one column. line counts the line breaks passed.
template <typename GlyphFn> void forEachTextGlyph(const char* text, int32_t length, GlyphFn&& glyph)
{
    int32_t column = 0;
    int32_t line = 0;
    for (int32_t n = 0; n < length; ++n) {
        const uint8_t c = static_cast<uint8_t>(text[n]);
        if (c == 13) {
            column = 0;
            ++line;
            continue;
        }
        if (c > 32)
            glyph(c, column, line);
        ++column;
    }
}
