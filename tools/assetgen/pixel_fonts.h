// pixel_fonts.h: the atlas's 8 x 8 font (codes 32 to 127) and a 3 x 5 tiny font for the
// smallest lettering, with text drawing on a picture.
#pragma once
#include <cstdint>
#include <string_view>

#include "tools/assetgen/picture.h"

namespace assetgen {

constexpr int fontCellSize = 8;
constexpr int firstFontCode = 32;
constexpr int lastFontCode = 127;
constexpr int tinyGlyphWidth = 3;
constexpr int tinyGlyphHeight = 5;

// The pixels of one row of the 8 x 8 glyph of code, bit 7 the leftmost; 0 for codes
// outside 32..127.
uint8_t fontGlyphRow(int code, int row);

// Draws the glyph's lit pixels in colour with the cell's top-left corner at (x, y).
void drawGlyph(Picture& picture, int32_t x, int32_t y, int code, Rgb colour);

// Draws text with the 8 x 8 font, one cell per character.
void drawText(Picture& picture, int32_t x, int32_t y, std::string_view text, Rgb colour);

// Draws text with the tiny font (4 pixels a character); characters it lacks leave a gap.
// Returns the x after the last character.
int32_t drawTinyText(Picture& picture, int32_t x, int32_t y, std::string_view text, Rgb colour);

} // namespace assetgen
