// atlas.h: the 256 x 256 texture atlas: the font, the overlay sprites, the boot window's
// name label, the floor band and the scanline row, each at the texel rectangle the show
// cuts it from (origin top left).
#pragma once
#include <cstdint>

#include "tools/assetgen/picture.h"

namespace assetgen {

struct AtlasRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

constexpr int32_t atlasSize = 256;
constexpr AtlasRect fontRect{0, 16, 128, 48}; // codes 32..127, 16 cells a row
constexpr AtlasRect badgeRect{128, 0, 16, 16};
constexpr AtlasRect nameStripRect{128, 16, 80, 5};
constexpr AtlasRect labelRect{192, 0, 64, 8};
constexpr AtlasRect hatRect{0, 65, 70, 43};
constexpr AtlasRect creditsRect{112, 84, 104, 76};
constexpr AtlasRect pirateRect{0, 168, 120, 86};
constexpr int32_t pirateStretchRows = 8; // rows above pirateRect shown when stretched
constexpr AtlasRect sideLogoRect{216, 16, 40, 238};
constexpr AtlasRect floorRect{120, 238, 96, 16};
constexpr int32_t scanlineRow = 255;

// The whole atlas.
Picture drawAtlas();

// The parts, each drawn into its rectangle of the atlas.
void drawHat(Picture& atlas);
void drawPirate(Picture& atlas);
void drawCreditsCard(Picture& atlas);
void drawSideLogo(Picture& atlas);

} // namespace assetgen
