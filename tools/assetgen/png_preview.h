// png_preview.h: writes a picture enlarged to a PNG file for looking at it.
#pragma once
#include <cstdint>

#include "tools/assetgen/picture.h"

namespace assetgen {

// Writes the picture with every pixel as a scale x scale block; false on failure.
bool writePngPreview(const Picture& picture, int32_t scale, const char* path);

} // namespace assetgen
