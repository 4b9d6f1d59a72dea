// glow_sheet.h: the 128 x 128 glow-sprite sheet: the large soft glow, the blue-white dot,
// the white arrow and the grey sphere, each inside its region with a black margin so that
// linear filtering never carries a neighbour's pixels across a region's edge.
#pragma once
#include "tools/assetgen/atlas.h"
#include "tools/assetgen/picture.h"

namespace assetgen {

constexpr int32_t glowSheetSize = 128;
constexpr AtlasRect glowCellRect{0, 0, 64, 64};
constexpr AtlasRect dotRect{64, 0, 12, 12};
constexpr AtlasRect arrowRect{96, 0, 16, 16};
constexpr AtlasRect sphereRect{112, 0, 16, 16};
constexpr double glowRadius = 30.0; // the glow is black from this distance of the cell centre

Picture drawGlowSheet();

} // namespace assetgen
