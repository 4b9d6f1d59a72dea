// bitmap_files.h: the file formats the pictures are stored in: an uncompressed 24-bit
// bitmap (positive height, bottom row first) and an icon file of 8-bit palette images with
// transparency masks.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/picture.h"

namespace assetgen {

// The bytes of a .bmp file holding the picture.
std::vector<uint8_t> encodeBitmap(const Picture& picture);

// One image of an icon: its pixels and which of them are transparent (row by row, top
// row first, one flag per pixel).
struct IconPicture {
    Picture picture;
    std::vector<bool> transparent;
};

// The bytes of a .ico file with the images in the order given, each stored with an 8-bit
// palette of its own colours. Empty when an image has more than 256 colours or is wider
// or taller than 256 pixels.
std::vector<uint8_t> encodeIcon(const std::vector<IconPicture>& images);

} // namespace assetgen
