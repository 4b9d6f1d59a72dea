// icon.h: the program icon, a gold-rimmed sea-blue disc with the group's initial and a
// kelp frond, at 32 x 32 and 16 x 16.
#pragma once
#include "tools/assetgen/bitmap_files.h"

namespace assetgen {

// The icon image of size x size pixels (32 or 16); transparent outside the disc.
IconPicture drawIcon(int32_t size);

} // namespace assetgen
