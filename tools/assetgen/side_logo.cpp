// side_logo.cpp: the vertical logo strip: the group's name in large gold letters with a
// dark red extrusion, reading upwards, over a kelp stalk that runs the strip's length.
// Drawn lying down, then turned a quarter to the left into its rectangle.
#include "tools/assetgen/atlas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/pixel_fonts.h"
#include "tools/assetgen/shaded_shapes.h"

namespace assetgen {

namespace {

constexpr std::string_view logoWord = "KELPFINDER";
constexpr int letterScale = 3;
constexpr int letterAdvance = 7 * letterScale + 2; // 7 lit columns per glyph, then a gap
constexpr int extrusion = 2;

enum LogoPart : int8_t { letter, depth, stalk, leaf };

const std::vector<ShadeRamp> logoRamps = {
    {palette::goldDark, palette::gold, palette::goldLight},
    {palette::redDark, palette::redDark, palette::red},
    {palette::kelpDark, palette::kelpDark, palette::kelp},
    {palette::kelpDark, palette::kelp, palette::kelpLight},
};

void paintKelp(PartCanvas& canvas)
{
    const int32_t length = canvas.width;
    for (int32_t x = 0; x < length; ++x) {
        const double y = 34.0 + 2.0 * std::sin(x * 0.08);
        fillBox(canvas, x, static_cast<int32_t>(y), 1, 2, stalk);
    }
    for (int32_t x = 10; x < length - 6; x += 19) {
        const double y = 34.0 + 2.0 * std::sin(x * 0.08);
        const double side = (x / 19) % 2 == 0 ? -1.0 : 1.0;
        fillEllipse(canvas, x + 5.0, y + side * 2.5, 6.0, 2.0, leaf);
    }
}

void paintLetters(PartCanvas& canvas, int32_t left, int32_t top, int8_t part, int32_t offset)
{
    for (size_t i = 0; i < logoWord.size(); ++i) {
        const int32_t x0 = left + static_cast<int32_t>(i) * letterAdvance + offset;
        for (int row = 0; row < 7; ++row) {
            const uint8_t bits = fontGlyphRow(logoWord[i], row);
            for (int column = 0; column < 7; ++column)
                if (bits & (0x80 >> column))
                    fillBox(canvas, x0 + column * letterScale, top + offset + row * letterScale, letterScale,
                            letterScale, part);
        }
    }
}

// Letter faces shade from light gold at the top to dark gold at the bottom.
void shadeLetterFaces(Picture& lying, const PartCanvas& canvas, int32_t top)
{
    const int32_t height = 7 * letterScale;
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x)
            if (canvas.at(x, y) == letter && lying.at(x, y) == palette::gold) {
                const double a = std::clamp((y - top) / double(height - 1), 0.0, 1.0);
                lying.at(x, y) = a < 0.5 ? mix(palette::goldLight, palette::gold, a * 2)
                                         : mix(palette::gold, palette::goldDark, (a - 0.5) * 2);
            }
}

} // namespace

void drawSideLogo(Picture& atlas)
{
    const AtlasRect& r = sideLogoRect;
    // Lying down: the strip's length runs along x, its width along y.
    PartCanvas canvas = makePartCanvas(r.height, r.width);
    const int32_t wordLength = static_cast<int32_t>(logoWord.size()) * letterAdvance - 2;
    const int32_t left = (r.height - wordLength - extrusion) / 2;
    const int32_t top = 6;
    paintKelp(canvas);
    for (int32_t step = 1; step <= extrusion; ++step)
        paintLetters(canvas, left, top, depth, step);
    paintLetters(canvas, left, top, letter, 0);
    Picture lying = makePicture(canvas.width, canvas.height);
    renderParts(lying, 0, 0, canvas, logoRamps, palette::ink);
    shadeLetterFaces(lying, canvas, top);
    // A quarter turn to the left: the word's start ends up at the strip's bottom.
    for (int32_t y = 0; y < lying.height; ++y)
        for (int32_t x = 0; x < lying.width; ++x)
            atlas.at(r.x + y, r.y + r.height - 1 - x) = lying.at(x, y);
}

} // namespace assetgen
