// atlas_palette.h: the small palette all atlas and icon pictures are drawn with.
#pragma once
#include "tools/assetgen/picture.h"

namespace assetgen {

namespace palette {
constexpr Rgb ink{28, 20, 30}; // outlines
constexpr Rgb shadowGrey{84, 84, 96};
// midGrey fills the odd columns of the atlas's scanline row, so changing it changes that texture
// row.
constexpr Rgb midGrey{128, 128, 128};
constexpr Rgb lightGrey{190, 190, 200};
constexpr Rgb paper{236, 230, 212};
constexpr Rgb navyDark{24, 34, 78};
constexpr Rgb navy{44, 66, 140};
constexpr Rgb navyLight{84, 118, 200};
constexpr Rgb sky{150, 200, 240};
// The gold triple shades the badge pyramid: goldLight for its left face, gold for its right face
// and left edge, goldDark for its right edge and bottom row. The floor band uses the same three
// colours for its sand.
constexpr Rgb goldDark{150, 96, 24};
constexpr Rgb gold{224, 168, 48};
constexpr Rgb goldLight{255, 226, 120};
constexpr Rgb redDark{112, 24, 28};
constexpr Rgb red{196, 48, 40};
constexpr Rgb redLight{244, 104, 72};
constexpr Rgb skinDark{176, 100, 64};
constexpr Rgb skin{232, 164, 116};
constexpr Rgb skinLight{252, 208, 160};
constexpr Rgb brownDark{68, 40, 24};
constexpr Rgb brown{120, 76, 40};
constexpr Rgb brownLight{172, 118, 64};
constexpr Rgb kelpDark{24, 92, 56};
constexpr Rgb kelp{56, 156, 80};
constexpr Rgb kelpLight{132, 212, 108};
constexpr Rgb steelDark{96, 110, 130};
constexpr Rgb steel{176, 190, 206};
constexpr Rgb steelLight{240, 248, 255};
} // namespace palette

} // namespace assetgen
