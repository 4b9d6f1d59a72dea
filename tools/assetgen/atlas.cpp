// atlas.cpp: composes the texture atlas and draws its small parts: the font, the badge,
// the name strip, the boot window's label, the floor band and the scanline row.
#include "tools/assetgen/atlas.h"

#include <cmath>
#include <string_view>

#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/pixel_fonts.h"

namespace assetgen {

namespace {

// Codes 0..31 stay empty: the grid starts at code 0, the drawn font at 32.
void drawFont(Picture& atlas)
{
    for (int code = firstFontCode; code <= lastFontCode; ++code) {
        const int index = code - firstFontCode;
        drawGlyph(atlas, fontRect.x + index % 16 * fontCellSize, fontRect.y + index / 16 * fontCellSize, code,
                  white);
    }
}

// A gold pyramid lit from the left, over the word KELP in the tiny font.
void drawBadge(Picture& atlas)
{
    const int32_t x0 = badgeRect.x;
    const int32_t y0 = badgeRect.y;
    constexpr int triangleRows = 10;
    for (int row = 0; row < triangleRows; ++row) {
        const double half = (row + 1) * 0.8;
        for (int column = 0; column < badgeRect.width; ++column) {
            const double offset = column + 0.5 - badgeRect.width / 2.0;
            if (std::fabs(offset) > half)
                continue;
            Rgb colour = offset < 0 ? palette::goldLight : palette::gold;
            if (std::fabs(offset) > half - 1.0 || row == triangleRows - 1)
                colour = offset < 0 ? palette::gold : palette::goldDark;
            plot(atlas, x0 + column, y0 + row, colour);
        }
    }
    drawTinyText(atlas, x0 + 1, y0 + 11, "KELP", palette::paper);
}

void drawNameStrip(Picture& atlas)
{
    drawTinyText(atlas, nameStripRect.x + 4, nameStripRect.y, "BOSUN.CORAL.MARLIN", palette::paper);
}

// Dark letters on white: added onto the window's base colour, only the letters keep it.
void drawLabel(Picture& atlas)
{
    fillRect(atlas, labelRect.x, labelRect.y, labelRect.width, labelRect.height, white);
    drawText(atlas, labelRect.x + 4, labelRect.y, "Kelp OS", black);
}

// Sand with ripples, pebbles and a few shells.
void drawFloorBand(Picture& atlas)
{
    const AtlasRect& r = floorRect;
    for (int32_t y = 0; y < r.height; ++y)
        for (int32_t x = 0; x < r.width; ++x) {
            const double ripple = std::sin(x * 0.45 + std::sin(x * 0.13) * 2.0 + y * 0.9);
            Rgb colour = y < 2 ? palette::goldLight : ripple > 0.55 ? palette::gold : palette::goldDark;
            if (y >= 12)
                colour = palette::brown;
            plot(atlas, r.x + x, r.y + y, colour);
        }
    for (int32_t x = 6; x < r.width; x += 23) {
        fillRect(atlas, r.x + x, r.y + 5, 3, 2, palette::lightGrey);
        plot(atlas, r.x + x + 1, r.y + 4, palette::paper);
        fillRect(atlas, r.x + x + 9, r.y + 8, 2, 2, palette::shadowGrey);
    }
}

// Even columns black, odd columns mid-grey: the scanline filter's texture row.
void drawScanlineRow(Picture& atlas)
{
    for (int32_t x = 0; x < atlasSize; ++x)
        atlas.at(x, scanlineRow) = x % 2 == 0 ? black : palette::midGrey;
}

} // namespace

Picture drawAtlas()
{
    Picture atlas = makePicture(atlasSize, atlasSize);
    drawFont(atlas);
    drawBadge(atlas);
    drawNameStrip(atlas);
    drawLabel(atlas);
    drawHat(atlas);
    drawCreditsCard(atlas);
    drawPirate(atlas);
    drawSideLogo(atlas);
    drawFloorBand(atlas);
    drawScanlineRow(atlas);
    return atlas;
}

} // namespace assetgen
