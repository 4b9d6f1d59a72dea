// png_file.h: writes one captured frame as a PNG file (libpng).
#pragma once
#include <cstdint>

// Writes width x height RGB pixels, rows top first, to path; false on any failure.
bool writePngFile(const char* path, int32_t width, int32_t height, const unsigned char* rgbRows);
