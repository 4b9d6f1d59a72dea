// sdl_icon.h: the window icon from the .ico resource 220 (32 x 32 image preferred).
#pragma once
#include <cstdint>
#include <vector>

struct SDL_Window;

// One icon image as 0xAARRGGBB pixels, top row first.
struct IconImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

constexpr int windowIconResource = 220;

// Decodes the entry of an .ico file whose size is wantedSize (else the first entry);
// uncompressed 1, 4, 8, 24 or 32 bits per pixel with the AND mask; false on bad data.
bool decodeIconImage(const unsigned char* bytes, int32_t size, int32_t wantedSize, IconImage* image);

// Sets the window's icon from resource 220; a missing or broken resource leaves none.
void setWindowIconFromResource(SDL_Window* window);
