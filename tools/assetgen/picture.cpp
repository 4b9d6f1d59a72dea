// picture.cpp: the RGB picture and its drawing operations.
#include "tools/assetgen/picture.h"

#include <cmath>

namespace assetgen {

Picture makePicture(int32_t width, int32_t height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    // Width times height is computed in size_t, so large sizes do not overflow int32_t.
    picture.pixels.assign(static_cast<size_t>(width) * height, black);
    return picture;
}

void plot(Picture& picture, int32_t x, int32_t y, Rgb colour)
{
    // Coordinates that are off the picture or negative are dropped, so the shapes built on plot
    // may reach over the edges.
    if (picture.contains(x, y))
        picture.at(x, y) = colour;
}

void fillRect(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour)
{
    for (int32_t row = y; row < y + height; ++row)
        for (int32_t column = x; column < x + width; ++column)
            plot(picture, column, row, colour);
}

void drawCharArt(Picture& picture, int32_t x, int32_t y, const std::vector<std::string_view>& rows,
                 const std::vector<PaletteEntry>& palette)
{
    // The palette is searched for every character and a later entry with the same key paints over
    // an earlier one, so the last match wins.
    for (size_t row = 0; row < rows.size(); ++row)
        for (size_t column = 0; column < rows[row].size(); ++column)
            for (const PaletteEntry& entry : palette)
                if (entry.key == rows[row][column])
                    plot(picture, x + static_cast<int32_t>(column), y + static_cast<int32_t>(row),
                         entry.colour);
}

Rgb mix(Rgb from, Rgb to, double a)
{
    // The arithmetic runs in int, so a falling channel works: from 200 to 100 at a = 0.25 gives
    // 200 - 25 = 175. lround rounds halves away from zero.
    auto channel = [a](uint8_t p, uint8_t q) { return static_cast<uint8_t>(std::lround(p + (q - p) * a)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

} // namespace assetgen
