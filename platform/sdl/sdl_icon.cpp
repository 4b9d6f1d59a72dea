// sdl_icon.cpp: decodes one image of an .ico file and makes it the window's icon.
#include "platform/sdl/sdl_icon.h"

#include "platform/bitmap_header.h"
#include "platform/platform.h"

#include <SDL.h>

namespace {
constexpr int32_t dirBytes = 6;
constexpr int32_t entryBytes = 16;
constexpr int32_t infoBytes = 40;

// The offset and length of the image wanted, from the directory; false when there is none.
bool findEntry(const unsigned char* bytes, int32_t size, int32_t wantedSize, uint32_t* offset,
               uint32_t* length)
{
    if (size < dirBytes || readLittleEndian(bytes, 2) != 0 || readLittleEndian(bytes + 2, 2) != 1)
        return false;
    const int32_t count = static_cast<int32_t>(readLittleEndian(bytes + 4, 2));
    if (count == 0 || dirBytes + count * entryBytes > size)
        return false;
    int32_t chosen = 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t width = bytes[dirBytes + i * entryBytes];
        if ((width == 0 ? 256 : width) == wantedSize) {
            chosen = i;
            break;
        }
    }
    const unsigned char* entry = bytes + dirBytes + chosen * entryBytes;
    *length = readLittleEndian(entry + 8, 4);
    *offset = readLittleEndian(entry + 12, 4);
    return *offset < static_cast<uint32_t>(size) && *length <= static_cast<uint32_t>(size) - *offset;
}

uint32_t colourAt(const unsigned char* row, int32_t x, uint32_t bits, const unsigned char* palette,
                  uint32_t paletteCount)
{
    if (bits == 32)
        return readLittleEndian(row + x * 4, 4);
    if (bits == 24)
        return 0xFF000000u | readLittleEndian(row + x * 3, 3);
    const uint32_t perByte = 8 / bits;
    const uint32_t shift = 8 - bits * (1 + static_cast<uint32_t>(x) % perByte);
    const uint32_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
    return index < paletteCount ? 0xFF000000u | readLittleEndian(palette + index * 4, 3) : 0xFF000000u;
}
} // namespace

bool decodeIconImage(const unsigned char* bytes, int32_t size, int32_t wantedSize, IconImage* image)
{
    uint32_t offset = 0, length = 0;
    if (!bytes || !findEntry(bytes, size, wantedSize, &offset, &length) || length < infoBytes)
        return false;
    const unsigned char* info = bytes + offset;
    const int32_t width = static_cast<int32_t>(readLittleEndian(info + 4, 4));
    const int32_t height = static_cast<int32_t>(readLittleEndian(info + 8, 4)) / 2; // XOR and AND halves
    const uint32_t bits = readLittleEndian(info + 14, 2);
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if (readLittleEndian(info, 4) < infoBytes || width <= 0 || width > 256 || height <= 0 || height > 256 ||
        !knownDepth || readLittleEndian(info + 16, 4) != 0)
        return false;
    uint32_t paletteCount = bits <= 8 ? readLittleEndian(info + 32, 4) : 0;
    if (bits <= 8 && (paletteCount == 0 || paletteCount > (1u << bits)))
        paletteCount = 1u << bits;
    const uint32_t colourRow = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
    const uint32_t maskRow = (static_cast<uint32_t>(width) + 31) / 32 * 4;
    const uint32_t paletteOffset = readLittleEndian(info, 4);
    const uint32_t colourOffset = paletteOffset + paletteCount * 4;
    const uint32_t maskOffset = colourOffset + colourRow * height;
    if (maskOffset + maskRow * height > length)
        return false;
    image->width = width;
    image->height = height;
    image->pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t fileRow = height - 1 - y; // rows are stored bottom first
        const unsigned char* colours = info + colourOffset + fileRow * colourRow;
        const unsigned char* mask = info + maskOffset + fileRow * maskRow;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t colour = colourAt(colours, x, bits, info + paletteOffset, paletteCount);
            bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            if (transparent && bits != 32)
                colour &= 0x00FFFFFFu;
            image->pixels[static_cast<size_t>(y) * width + x] = colour;
        }
    }
    return true;
}

void setWindowIconFromResource(SDL_Window* window)
{
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    IconImage image;
    if (!platformFindResource(windowIconResource, &bytes, &size) || !decodeIconImage(bytes, size, 32, &image))
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
