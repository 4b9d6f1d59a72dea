// test_bitmap_files.cpp: the .bmp bytes are what the bitmap loader reads (24-bit, positive
// height, bottom row first, rows padded), and the .ico bytes decode, with the window
// icon's own decoder, to the pictures and transparency that were drawn.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_icon.h"
#include "tools/assetgen/bitmap_files.h"
#include "tools/assetgen/icon.h"

using namespace assetgen;

namespace {

uint32_t little(const std::vector<uint8_t>& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

} // namespace

TEST(BitmapFile, StoresRowsBottomFirstInBlueGreenRedWithPadding)
{
    Picture picture = makePicture(3, 2);
    picture.at(0, 0) = {1, 2, 3}; // top left
    picture.at(2, 1) = {7, 8, 9}; // bottom right
    std::vector<uint8_t> bytes = encodeBitmap(picture);
    const size_t rowBytes = 12; // 9 bytes of pixels padded to a multiple of 4
    ASSERT_EQ(bytes.size(), 54 + 2 * rowBytes);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(little(bytes, 2, 4), bytes.size());
    EXPECT_EQ(little(bytes, 10, 4), 54u);
    EXPECT_EQ(little(bytes, 14, 4), 40u);
    EXPECT_EQ(little(bytes, 18, 4), 3u);
    EXPECT_EQ(little(bytes, 22, 4), 2u) << "positive height: bottom row first";
    EXPECT_EQ(little(bytes, 28, 2), 24u);
    EXPECT_EQ(little(bytes, 30, 4), 0u) << "uncompressed";
    // First stored row is the bottom one: its last pixel is (7, 8, 9) as blue, green, red.
    EXPECT_EQ(bytes[54 + 6], 9);
    EXPECT_EQ(bytes[54 + 7], 8);
    EXPECT_EQ(bytes[54 + 8], 7);
    EXPECT_EQ(bytes[54 + 9], 0) << "padding";
    EXPECT_EQ(bytes[54 + rowBytes], 3);
    EXPECT_EQ(bytes[54 + rowBytes + 2], 1);
}

TEST(IconFile, BothSizesDecodeToTheDrawnPixelsAndTransparency)
{
    std::vector<IconPicture> drawn = {drawIcon(32), drawIcon(16)};
    std::vector<uint8_t> bytes = encodeIcon(drawn);
    ASSERT_FALSE(bytes.empty());
    for (const IconPicture& icon : drawn) {
        const int32_t size = icon.picture.width;
        IconImage decoded;
        ASSERT_TRUE(decodeIconImage(bytes.data(), static_cast<int32_t>(bytes.size()), size, &decoded));
        ASSERT_EQ(decoded.width, size);
        ASSERT_EQ(decoded.height, size);
        EXPECT_EQ(little(bytes, 6 + (size == 32 ? 0 : 16) + 6, 2), 8u) << "8 bits per pixel";
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) {
                const uint32_t pixel = decoded.pixels[static_cast<size_t>(y) * size + x];
                const Rgb& colour = icon.picture.at(x, y);
                const bool transparent = icon.transparent[static_cast<size_t>(y) * size + x];
                ASSERT_EQ(pixel >> 24, transparent ? 0u : 255u) << size << ": " << x << ", " << y;
                ASSERT_EQ(pixel & 0xFFFFFF, uint32_t(colour.r) << 16 | colour.g << 8 | colour.b);
            }
    }
}

TEST(IconFile, RefusesMoreThan256Colours)
{
    IconPicture icon;
    icon.picture = makePicture(32, 32);
    icon.transparent.assign(32 * 32, false);
    for (int32_t i = 0; i < 32 * 32; ++i) // 1024 different colours
        icon.picture.pixels[static_cast<size_t>(i)] = {uint8_t(i), uint8_t(i >> 8), 0};
    EXPECT_TRUE(encodeIcon({icon}).empty());
}
