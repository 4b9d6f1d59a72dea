// web_bitmap.cpp: 24-bit bitmap resources as blue-green-red rows, bottom row first, read
// straight from the file's bytes (a BMP stores them so unless its height is negative).
#include "platform/bitmap_header.h"
#include "platform/platform.h"

#include <cstdlib>
#include <cstring>

bool platformLoadBitmap(int id, BitmapImage* image)
{
    *image = BitmapImage{0, 0, 0, nullptr};
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    if (!platformFindResource(id, &bytes, &size) || !isUncompressed24BitBitmap(bytes, size))
        return false;
    const int32_t width = static_cast<int32_t>(readLittleEndian(bytes + 18, 4));
    const int32_t storedHeight = static_cast<int32_t>(readLittleEndian(bytes + 22, 4));
    const bool topDown = storedHeight < 0;
    const int32_t height = topDown ? -storedHeight : storedHeight;
    const int64_t rowBytes = (static_cast<int64_t>(width) * 3 + 3) & ~int64_t{3};
    const uint32_t offset = readLittleEndian(bytes + 10, 4);
    if (width <= 0 || height <= 0 || offset > static_cast<uint32_t>(size) ||
        rowBytes * height > size - static_cast<int64_t>(offset))
        return false;
    auto* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(rowBytes * height)));
    if (!pixels)
        return false;
    for (int32_t row = 0; row < height; ++row) {
        const int32_t from = topDown ? height - 1 - row : row;
        std::memcpy(pixels + row * rowBytes, bytes + offset + from * rowBytes, static_cast<size_t>(rowBytes));
    }
    *image = BitmapImage{width, height, static_cast<int32_t>(rowBytes), pixels};
    return true;
}

void platformFreeBitmap(BitmapImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    *image = BitmapImage{0, 0, 0, nullptr};
}
