// bitmap_header.cpp: the BMP header checks shared by the bitmap loaders.
#include "platform/bitmap_header.h"

uint32_t readLittleEndian(const unsigned char* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

bool isUncompressed24BitBitmap(const unsigned char* bytes, int32_t size)
{
    constexpr int32_t infoEnd = 14 + 40;
    if (size < infoEnd || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    return readLittleEndian(bytes + 14, 4) >= 40 && readLittleEndian(bytes + 28, 2) == 24 &&
           readLittleEndian(bytes + 30, 4) == 0;
}
