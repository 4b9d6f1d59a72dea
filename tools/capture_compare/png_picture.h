// Reads a PNG file as 8-bit RGB pixels, rows top first (libpng converts any other format).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels; // width x height x 3
};

// False when the file cannot be read as a PNG.
bool readPngPicture(const std::string& path, RgbPicture* picture);
