// bitmap_header.h: the header fields of a BMP file that the bitmap loaders check.
#pragma once
#include <cstdint>

// A little-endian field; the caller has checked the length.
uint32_t readLittleEndian(const unsigned char* at, int bytes);

// Only uncompressed 24-bit pictures are accepted: the textures are uploaded as such.
bool isUncompressed24BitBitmap(const unsigned char* bytes, int32_t size);
