// picture.h: an RGB picture in memory (top row first) and the few drawing operations the
// asset pictures are made of.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rgb> pixels; // row by row, top row first

    Rgb& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgb& at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A black picture of the given size.
Picture makePicture(int32_t width, int32_t height);

// Sets one pixel; pixels outside the picture are ignored.
void plot(Picture& picture, int32_t x, int32_t y, Rgb colour);

void fillRect(Picture& picture, int32_t x, int32_t y, int32_t width, int32_t height, Rgb colour);

// One colour of a palette used by drawCharArt: a character and what it paints.
struct PaletteEntry {
    char key;
    Rgb colour;
};

// Paints rows of characters at (x, y), one pixel per character, each character looked up
// in the palette; characters not in the palette (such as '.') leave the pixel unchanged.
void drawCharArt(Picture& picture, int32_t x, int32_t y, const std::vector<std::string_view>& rows,
                 const std::vector<PaletteEntry>& palette);

// The colour a of the way from one colour to another (a from 0 to 1).
Rgb mix(Rgb from, Rgb to, double a);

} // namespace assetgen
