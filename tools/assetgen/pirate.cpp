// pirate.cpp: the pirate and his hat. The body is drawn with its head reaching
// pirateStretchRows above its rectangle, so that when the show stretches the body under
// the bobbing hat, more forehead shows rather than an empty gap.
#include "tools/assetgen/atlas.h"

#include <cmath>

#include "tools/assetgen/atlas_palette.h"
#include "tools/assetgen/shaded_shapes.h"

namespace assetgen {

namespace {

enum HatPart : int8_t { felt, trim };

enum BodyPart : int8_t {
    face,
    beard,
    coat,
    shirt,
    belt,
    trousers,
    boots,
    blade,
    brass,
    parrotGreen,
    parrotRed,
    strap,
};

const std::vector<ShadeRamp> hatRamps = {
    {palette::navyDark, palette::navy, palette::navyLight}, // felt
    {palette::goldDark, palette::gold, palette::goldLight}, // trim
};

const std::vector<ShadeRamp> bodyRamps = {
    {palette::skinDark, palette::skin, palette::skinLight},
    {palette::brownDark, palette::brown, palette::brownLight},
    {palette::redDark, palette::red, palette::redLight},
    {palette::lightGrey, palette::paper, white},
    {palette::brownDark, palette::brownDark, palette::brown},
    {palette::navyDark, palette::navy, palette::navyLight},
    {palette::brownDark, palette::brown, palette::brownLight},
    {palette::steelDark, palette::steel, palette::steelLight},
    {palette::goldDark, palette::gold, palette::goldLight},
    {palette::kelpDark, palette::kelp, palette::kelpLight},
    {palette::redDark, palette::red, palette::redLight},
    {palette::ink, palette::shadowGrey, palette::shadowGrey},
};

// A bicorne seen from the front: a crescent brim whose tips rise to the sides, a domed
// crown, a gold edge along the brim.
void paintHat(PartCanvas& canvas)
{
    const double centre = canvas.width / 2.0;
    for (int32_t x = 0; x < canvas.width; ++x) {
        const double u = (x + 0.5 - centre) / (centre - 1.0);
        if (std::fabs(u) > 1.0)
            continue;
        const double bottom = 41.0 - 27.0 * u * u;
        const double top = 27.0 - 24.0 * u * u;
        for (int32_t y = 0; y < canvas.height; ++y) {
            const double v = y + 0.5;
            if (v >= top && v <= bottom)
                fillBox(canvas, x, y, 1, 1, v >= bottom - 3.0 ? trim : felt);
        }
    }
    fillEllipse(canvas, centre, 21.0, 17.0, 17.0, felt);
}

// Skull and crossbones on the crown.
void drawHatEmblem(Picture& atlas, int32_t x, int32_t y)
{
    drawCharArt(atlas, x, y,
                {
                    "w.........w",
                    ".ww.www.ww.",
                    "...wwwwwww.",
                    "..wwwwwww..",
                    "..wk.w.kw..",
                    "..wwwkwww..",
                    "...w.w.w...",
                    ".ww.....ww.",
                    "w.........w",
                },
                {{'w', palette::paper}, {'k', palette::ink}});
}

void paintBody(PartCanvas& canvas, int32_t top)
{
    // Legs and boots.
    fillBox(canvas, 36, top + 66, 14, 14, trousers);
    fillBox(canvas, 56, top + 66, 14, 14, trousers);
    fillPolygon(canvas, {{32, top + 78.0}, {50, top + 78.0}, {51, top + 86.0}, {28, top + 86.0}}, boots);
    fillPolygon(canvas, {{56, top + 78.0}, {74, top + 78.0}, {78, top + 86.0}, {55, top + 86.0}}, boots);
    // Coat, shirt, belt.
    fillPolygon(canvas, {{30, top + 28.0}, {74, top + 28.0}, {80, top + 70.0}, {24, top + 70.0}}, coat);
    fillPolygon(canvas, {{44, top + 28.0}, {60, top + 28.0}, {52, top + 48.0}}, shirt);
    fillBox(canvas, 26, top + 54, 53, 6, belt);
    fillBox(canvas, 48, top + 53, 9, 8, brass);
    // Left arm down to a hook; right arm raised with a cutlass.
    fillStroke(canvas, {32, top + 32.0}, {18, top + 56.0}, 10, coat);
    fillStroke(canvas, {16, top + 60.0}, {14, top + 66.0}, 3, blade);
    fillStroke(canvas, {14, top + 67.0}, {19, top + 69.0}, 3, blade);
    fillStroke(canvas, {72, top + 32.0}, {90, top + 20.0}, 10, coat);
    fillEllipse(canvas, 93, top + 18.0, 5, 5, face);
    fillStroke(canvas, {88, top + 20.0}, {98, top + 12.0}, 3, brass);
    fillPolygon(canvas, {{95, top + 12.0}, {117, top - 6.0}, {119, top - 4.0}, {99, top + 16.0}}, blade);
    // Head, beard, eye patch strap.
    fillEllipse(canvas, 52, top + 8.0, 15, 18, face);
    fillPolygon(canvas,
                {{37, top + 10.0}, {67, top + 10.0}, {64, top + 26.0}, {52, top + 34.0}, {40, top + 26.0}},
                beard);
    fillEllipse(canvas, 52, top + 14.0, 6, 3, face);
    // The strap runs from the patch over the left eye up across the forehead.
    fillStroke(canvas, {37, top + 6.0}, {46, top + 4.0}, 2, strap);
    fillStroke(canvas, {46, top + 4.0}, {66, top - 4.0}, 2, strap);
    // A parrot on the left shoulder.
    fillEllipse(canvas, 24, top + 20.0, 6, 9, parrotGreen);
    fillEllipse(canvas, 25, top + 11.0, 5, 5, parrotRed);
    fillPolygon(canvas, {{18, top + 27.0}, {24, top + 28.0}, {16, top + 38.0}}, parrotGreen);
}

void drawFaceDetails(Picture& atlas, int32_t x, int32_t y)
{
    drawCharArt(atlas, x, y,
                {
                    "...kkk.....ww..",
                    "..kkkkk...wwkw.",
                    "...kkk.....ww..",
                    "...............",
                    ".......nn......",
                    "......nnnn.....",
                },
                {{'k', palette::ink}, {'w', white}, {'n', palette::skinDark}});
    // The parrot's eye and its beak pointing left.
    drawCharArt(atlas, x - 24, y + 7, {"...wk", "gg...", ".g..."},
                {{'w', white}, {'k', palette::ink}, {'g', palette::gold}});
}

} // namespace

void drawHat(Picture& atlas)
{
    PartCanvas canvas = makePartCanvas(hatRect.width, hatRect.height);
    paintHat(canvas);
    renderParts(atlas, hatRect.x, hatRect.y, canvas, hatRamps, palette::ink);
    drawHatEmblem(atlas, hatRect.x + hatRect.width / 2 - 5, hatRect.y + 12);
}

void drawPirate(Picture& atlas)
{
    const int32_t top = pirateStretchRows; // canvas row of the body rectangle's top
    PartCanvas canvas = makePartCanvas(pirateRect.width, pirateRect.height + top);
    paintBody(canvas, top);
    renderParts(atlas, pirateRect.x, pirateRect.y - top, canvas, bodyRamps, palette::ink);
    drawFaceDetails(atlas, pirateRect.x + 42, pirateRect.y + 3);
}

} // namespace assetgen
