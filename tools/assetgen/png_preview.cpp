// png_preview.cpp: enlarged PNG previews through libpng.
#include "tools/assetgen/png_preview.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace assetgen {

bool writePngPreview(const Picture& picture, int32_t scale, const char* path)
{
    // The file is opened first, so each failure path below has to close it.
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp. Such a jump, or a failed allocation,
    // frees whatever was created, closes the file and returns false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        return false;
    }
    const int32_t width = picture.width * scale;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(picture.height * scale),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int32_t y = 0; y < picture.height; ++y) {
        // Each source pixel is repeated scale times across by x / scale. The loop below then
        // writes the finished row scale times, which makes the picture taller by the same factor.
        for (int32_t x = 0; x < width; ++x) {
            const Rgb& colour = picture.at(x / scale, y);
            row[static_cast<size_t>(x) * 3] = colour.r;
            row[static_cast<size_t>(x) * 3 + 1] = colour.g;
            row[static_cast<size_t>(x) * 3 + 2] = colour.b;
        }
        for (int32_t repeat = 0; repeat < scale; ++repeat)
            png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A failing fclose, for example on the final flush, is reported as failure.
    return std::fclose(file) == 0;
}

} // namespace assetgen
