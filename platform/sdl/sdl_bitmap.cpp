// sdl_bitmap.cpp: 24-bit bitmap resources as blue-green-red rows, bottom row first.
#include "platform/bitmap_header.h"
#include "platform/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {
// Copies the surface's rows into image, bottom row first, rows padded to 4 bytes.
bool copyBottomUp(SDL_Surface* surface, BitmapImage* image)
{
    SDL_Surface* bgr = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGR24, 0);
    if (!bgr)
        return false;
    int32_t rowBytes = (bgr->w * 3 + 3) & ~3;
    auto* pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(rowBytes) * bgr->h, 1));
    if (pixels) {
        const auto* source = static_cast<const unsigned char*>(bgr->pixels);
        for (int y = 0; y < bgr->h; ++y)
            std::memcpy(pixels + static_cast<size_t>(bgr->h - 1 - y) * rowBytes,
                        source + static_cast<size_t>(y) * bgr->pitch, static_cast<size_t>(bgr->w) * 3);
        *image = BitmapImage{bgr->w, bgr->h, rowBytes, pixels};
    }
    SDL_FreeSurface(bgr);
    return pixels != nullptr;
}
} // namespace

bool platformLoadBitmap(int id, BitmapImage* image)
{
    *image = BitmapImage{0, 0, 0, nullptr};
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    if (!platformFindResource(id, &bytes, &size) || !isUncompressed24BitBitmap(bytes, size))
        return false;
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes, size), 1);
    if (!surface)
        return false;
    bool loaded = copyBottomUp(surface, image);
    SDL_FreeSurface(surface);
    return loaded;
}

void platformFreeBitmap(BitmapImage* image)
{
    if (!image)
        return;
    std::free(image->pixels);
    *image = BitmapImage{0, 0, 0, nullptr};
}
