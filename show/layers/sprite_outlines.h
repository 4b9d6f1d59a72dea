// The lit part of each picture the sprites draw: a convex outline around the texels that
// are not black, grown by the reach of the texture filter (a texel of the linearly filtered
// glow sheet colours samples up to one texel from its centre, a texel of the atlas only its
// own square). Under a blend where black leaves the screen unchanged, the sprite batch draws
// this outline instead of the whole quad: the fragments it leaves out are black.
#pragma once
#include <cstdint>

// Up to eight (s, t) texture coordinates, counter-clockwise; no points: nothing is lit.
constexpr int32_t maxOutlinePoints = 8;
struct SpriteOutline {
    int32_t pointCount;
    float points[maxOutlinePoints * 2];
};

// Rows of spriteOutlines: the glow sheet's pictures, then the atlas font's glyphs.
enum SpriteOutlineRow : int32_t {
    glowOutline,   // glowRegion
    arrowOutline,  // arrowRegion
    sphereOutline, // sphereRegion
    dotOutline,    // dotRegion
    firstGlyphOutline,
};
constexpr uint8_t firstOutlinedGlyph = 33; // '!'
constexpr uint8_t lastOutlinedGlyph = 126; // '~'

extern const SpriteOutline spriteOutlines[firstGlyphOutline + lastOutlinedGlyph - firstOutlinedGlyph + 1];

// The outline of the font glyph with code c, or null for a code outside the table.
const SpriteOutline* glyphOutline(uint8_t c);
