// Tests of the icon decoder (platform/sdl/sdl_icon.cpp) over small .ico files made here.
#include "platform/platform.h"
#include "platform/sdl/sdl_icon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
void putLittle(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// An 8-bit image of size x size: palette entry 1 is red, 2 is green; the top-left pixel
// is green, the rest red; the bottom-right pixel is transparent in the AND mask.
std::vector<unsigned char> makeImage(int size)
{
    const int colourRow = (size + 3) & ~3;
    const int maskRow = ((size + 31) / 32) * 4;
    std::vector<unsigned char> image(40 + 256 * 4 + colourRow * size + maskRow * size, 0);
    putLittle(image, 0, 40, 4);
    putLittle(image, 4, static_cast<uint32_t>(size), 4);
    putLittle(image, 8, static_cast<uint32_t>(size * 2), 4);
    putLittle(image, 12, 1, 2);
    putLittle(image, 14, 8, 2);
    putLittle(image, 40 + 1 * 4, 0x00FF0000, 4); // BGRX red
    putLittle(image, 40 + 2 * 4, 0x0000FF00, 4); // green
    const size_t colours = 40 + 256 * 4;
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x)
            image[colours + row * colourRow + x] = (row == size - 1 && x == 0) ? 2 : 1;
    const size_t mask = colours + colourRow * size;
    image[mask + (size - 1) / 8] =
        static_cast<unsigned char>(0x80 >> ((size - 1) % 8)); // bottom row, last pixel
    return image;
}

std::vector<unsigned char> makeIco(const std::vector<int>& sizes)
{
    std::vector<unsigned char> file(6 + 16 * sizes.size(), 0);
    putLittle(file, 2, 1, 2);
    putLittle(file, 4, static_cast<uint32_t>(sizes.size()), 2);
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::vector<unsigned char> image = makeImage(sizes[i]);
        size_t entry = 6 + 16 * i;
        file[entry] = static_cast<unsigned char>(sizes[i]);
        file[entry + 1] = static_cast<unsigned char>(sizes[i]);
        putLittle(file, entry + 4, 1, 2);
        putLittle(file, entry + 6, 8, 2);
        putLittle(file, entry + 8, static_cast<uint32_t>(image.size()), 4);
        putLittle(file, entry + 12, static_cast<uint32_t>(file.size()), 4);
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}
} // namespace

TEST(WindowIcon, PicksThe32PixelImageAndDecodesPaletteAndMask)
{
    std::vector<unsigned char> file = makeIco({16, 32});
    IconImage image;
    ASSERT_TRUE(decodeIconImage(file.data(), static_cast<int32_t>(file.size()), 32, &image));
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.pixels[0], 0xFF00FF00u) << "top-left green: rows are stored bottom first";
    EXPECT_EQ(image.pixels[1], 0xFFFF0000u);
    EXPECT_EQ(image.pixels[31 * 32 + 31] >> 24, 0u) << "masked pixel is transparent";
    EXPECT_EQ(image.pixels[31 * 32 + 30], 0xFFFF0000u);
}

TEST(WindowIcon, WithoutA32PixelImageTheFirstIsTaken)
{
    std::vector<unsigned char> file = makeIco({16});
    IconImage image;
    ASSERT_TRUE(decodeIconImage(file.data(), static_cast<int32_t>(file.size()), 32, &image));
    EXPECT_EQ(image.width, 16);
}

TEST(WindowIcon, BrokenFilesAreRefused)
{
    std::vector<unsigned char> good = makeIco({32});
    std::vector<unsigned char> cut = good;
    cut.resize(cut.size() - 100);
    std::vector<unsigned char> noEntries = good;
    noEntries[4] = 0;
    std::vector<unsigned char> badOffset = good;
    putLittle(badOffset, 6 + 12, 0xFFFFFF00u, 4);
    std::vector<unsigned char> compressed = good;
    putLittle(compressed, 22 + 16, 1, 4);
    for (const auto* file : {&cut, &noEntries, &badOffset, &compressed}) {
        IconImage image;
        EXPECT_FALSE(decodeIconImage(file->data(), static_cast<int32_t>(file->size()), 32, &image));
    }
    IconImage image;
    EXPECT_FALSE(decodeIconImage(good.data(), 5, 32, &image));
}

TEST(WindowIcon, TheEmbeddedIconHasA32PixelImage)
{
    const unsigned char* bytes = nullptr;
    int32_t size = 0;
    if (!platformFindResource(windowIconResource, &bytes, &size))
        GTEST_SKIP() << "no icon embedded in this build";
    IconImage image;
    ASSERT_TRUE(decodeIconImage(bytes, size, 32, &image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    bool anyOpaque = false;
    for (uint32_t pixel : image.pixels)
        anyOpaque = anyOpaque || (pixel >> 24) != 0;
    EXPECT_TRUE(anyOpaque) << "an icon that is all transparent shows nothing";
}
