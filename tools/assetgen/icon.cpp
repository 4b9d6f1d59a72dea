// icon.cpp: draws the icon at either size from the same recipe.
#include "tools/assetgen/icon.h"

#include <cmath>

#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/pixel_fonts.h"

namespace assetgen {

namespace {

// The letter K from the font, each pixel scaled, with a one-pixel dark shadow.
void drawInitial(Picture& picture, int32_t x0, int32_t y0, int32_t scale)
{
    // Two passes put the gold letter last, over its own shadow; the shadow is the same glyph moved
    // one pixel right and down, whatever the scale. Only the seven leftmost bits of each row are
    // read, bit 7 being column 0.
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < 7; ++row) {
            const uint8_t bits = fontGlyphRow('K', row);
            for (int column = 0; column < 7; ++column)
                if (bits & (0x80 >> column))
                    fillRect(picture, x0 + column * scale + (pass == 0 ? 1 : 0),
                             y0 + row * scale + (pass == 0 ? 1 : 0), scale, scale,
                             pass == 0 ? palette::navyDark : palette::goldLight);
        }
}

} // namespace

IconPicture drawIcon(int32_t size)
{
    IconPicture icon;
    icon.picture = makePicture(size, size);
    // Every pixel starts transparent; the disc loop below clears the flag only for pixels it
    // paints.
    icon.transparent.assign(static_cast<size_t>(size) * size, true);
    const double centre = size / 2.0;
    // Pixel centres sit at x + 0.5, so for size 32 the centre is 16 and the radius is 15.5.
    const double radius = size / 2.0 - 0.5;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (d > radius)
                continue;
            icon.transparent[static_cast<size_t>(y) * size + x] = false;
            // The upper rows are lighter: for size 32, rows 0 to 13. The outer ring, size / 16
            // wide (2 or 1 pixels), becomes the rim, light gold on the upper-left half (x + y <
            // size) and dark gold on the lower-right half.
            Rgb colour = y < centre - 2 ? palette::navyLight : palette::navy;
            if (d > radius - size / 16.0)
                colour = x + y < size ? palette::goldLight : palette::goldDark;
            icon.picture.at(x, y) = colour;
        }
    // A kelp frond rising on the right, with a leaf every few rows.
    const int32_t scale = size / 16;
    for (int32_t y = size / 5; y < size - size / 8; ++y) {
        // For size 32, scale is 2, and the frond's x swings between 22 and 26 around 24.32. At
        // size 16 the scale is 1, so no leaves are drawn.
        const double sway = std::sin(y * 0.7 / scale);
        const int32_t x = static_cast<int32_t>(size * 0.76 + sway * scale);
        fillRect(icon.picture, x, y, scale, 1, palette::kelpLight);
        if (scale > 1 && y % 6 == 0)
            fillRect(icon.picture, x + (sway > 0 ? 1 : -2), y, 2, 2, palette::kelp);
    }
    const int32_t letterScale = scale;
    const int32_t letterSize = 7 * letterScale;
    // The letter is centred and then moved one scale step left, clear of the frond. For size 32,
    // the 14-pixel letter starts at (7, 9); for size 16, the 7-pixel letter starts at (4, 5).
    drawInitial(icon.picture, size / 2 - letterSize / 2 - scale, size / 2 - letterSize / 2, letterScale);
    return icon;
}

} // namespace assetgen
