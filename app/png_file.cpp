// png_file.cpp: PNG output through libpng, with its error longjmp kept local to one call.
#include "app/png_file.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>

// The show's frames are mostly runs of one colour. On them the SUB filter with zlib's run-length
// strategy is the cheapest setting measured, and its files are smaller than those of level 1
// with libpng's choice of filter per row (see the README's capture section for the figures).
const PngSettings capturePngSettings = {PNG_FILTER_SUB, 1, Z_RLE};

namespace {

bool encodeRows(std::FILE* file, png_structp png, png_infop info, int32_t width, int32_t height,
                const unsigned char* rgbRows, const PngSettings& settings, RowOrder order)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_compression_level(png, settings.level);
    png_set_compression_strategy(png, settings.strategy);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t stored = order == RowOrder::topFirst ? y : height - 1 - y;
        png_write_row(png, rgbRows + static_cast<size_t>(stored) * rowBytes);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool writePngFile(const char* path, int32_t width, int32_t height, const unsigned char* rgbRows,
                  const PngSettings& settings, RowOrder order)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = info && encodeRows(file, png, info, width, height, rgbRows, settings, order);
    png_destroy_write_struct(&png, &info);
    bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        std::remove(path);
    return written && closed;
}
