// icon_png: one size of the program icon as a PNG for the desktop's icon theme, made from
// the icon file the executable embeds. Each size is an image of the icon scaled up by a
// whole number of pixels, so the pixel art stays sharp and the output is the same on every
// run.
//   icon_png ICON.ico SIZE OUT.png
#include "platform/sdl/sdl_icon.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t largestSize = 1024;

// The icon's image of this size scaled by a whole factor: the largest of its images whose
// size divides the size asked for. False when none does.
bool scaledIcon(const std::vector<unsigned char>& file, int32_t size, IconImage* scaled)
{
    IconImage source;
    for (int32_t candidate = size; candidate >= 1; --candidate) {
        if (size % candidate != 0)
            continue;
        if (decodeIconImage(file.data(), static_cast<int32_t>(file.size()), candidate, &source) &&
            source.width == candidate && source.height == candidate)
            break;
        source = {};
    }
    if (source.width == 0)
        return false;
    const int32_t factor = size / source.width;
    scaled->width = size;
    scaled->height = size;
    scaled->pixels.resize(static_cast<size_t>(size) * size);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            scaled->pixels[static_cast<size_t>(y) * size + x] =
                source.pixels[static_cast<size_t>(y / factor) * source.width + x / factor];
    return true;
}

// An RGBA PNG without a time stamp, so the same pixels give the same bytes.
bool writeRgbaPng(const char* path, const IconImage& image)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> rows(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t argb = image.pixels[i];
        rows[i * 4 + 0] = static_cast<unsigned char>(argb >> 16);
        rows[i * 4 + 1] = static_cast<unsigned char>(argb >> 8);
        rows[i * 4 + 2] = static_cast<unsigned char>(argb);
        rows[i * 4 + 3] = static_cast<unsigned char>(argb >> 24);
    }
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < image.height; ++y)
            png_write_row(png, rows.data() + static_cast<size_t>(y) * image.width * 4);
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

int fail(const char* what, const char* reason)
{
    std::fprintf(stderr, "icon_png: %s: %s\n", what, reason);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("Usage: icon_png ICON.ico SIZE OUT.png\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || size < 1 || size > largestSize)
        return fail(argv[2], "not a size from 1 to 1024");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        return fail(argv[1], std::strerror(errno));
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    IconImage image;
    if (!scaledIcon(file, static_cast<int32_t>(size), &image))
        return fail(argv[1], "no image of the icon scales to that size by a whole factor");
    if (!writeRgbaPng(argv[3], image))
        return fail(argv[3], "cannot be written");
    return 0;
}
