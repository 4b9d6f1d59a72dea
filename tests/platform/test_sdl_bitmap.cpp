// Tests of the bitmap loader (platform/sdl/sdl_bitmap.cpp) over small pictures made here.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
void putLittle(std::vector<unsigned char>& bytes, size_t at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// A width x 2 bitmap: the top row is red then green..., the bottom row blue then white...
// stored bottom-up (or top-down with a negative height) with rows padded to 4 bytes.
std::vector<unsigned char> makeBitmap(int width, bool topDown, int bitsPerPixel = 24,
                                      uint32_t compression = 0)
{
    const int height = 2;
    const int bytesPerPixel = bitsPerPixel / 8;
    const int rowBytes = (width * bytesPerPixel + 3) & ~3;
    std::vector<unsigned char> bytes(54 + rowBytes * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittle(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
    putLittle(bytes, 10, 54, 4);
    putLittle(bytes, 14, 40, 4);
    putLittle(bytes, 18, static_cast<uint32_t>(width), 4);
    putLittle(bytes, 22, static_cast<uint32_t>(topDown ? -height : height), 4);
    putLittle(bytes, 26, 1, 2);
    putLittle(bytes, 28, static_cast<uint32_t>(bitsPerPixel), 2);
    putLittle(bytes, 30, compression, 4);
    putLittle(bytes, 34, static_cast<uint32_t>(rowBytes * height), 4);
    static const unsigned char colours[2][2][3] = {
        {{255, 0, 0}, {255, 255, 255}}, // bottom row: BGR blue, white
        {{0, 0, 255}, {0, 255, 0}},     // top row: BGR red, green
    };
    for (int row = 0; row < height; ++row) {
        const int isTop = (topDown ? row == 0 : row == 1) ? 1 : 0;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                bytes[54 + row * rowBytes + x * bytesPerPixel + c] = colours[isTop][x % 2][c];
    }
    return bytes;
}

constexpr int testId = 9101;
} // namespace

TEST(PlatformBitmap, RowsComeBottomFirstInBlueGreenRedWithPaddedRows)
{
    for (bool topDown : {false, true}) {
        std::vector<unsigned char> file = makeBitmap(3, topDown);
        platformRegisterResource(testId, file.data(), static_cast<int32_t>(file.size()));
        BitmapImage image;
        ASSERT_TRUE(platformLoadBitmap(testId, &image)) << "topDown " << topDown;
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.rowBytes, 12);
        const unsigned char* bottomRow = image.pixels;
        const unsigned char* topRow = image.pixels + image.rowBytes;
        const std::vector<unsigned char> expectBottom = {255, 0, 0, 255, 255, 255, 255, 0, 0};
        const std::vector<unsigned char> expectTop = {0, 0, 255, 0, 255, 0, 0, 0, 255};
        EXPECT_EQ(std::vector<unsigned char>(bottomRow, bottomRow + 9), expectBottom)
            << "topDown " << topDown;
        EXPECT_EQ(std::vector<unsigned char>(topRow, topRow + 9), expectTop) << "topDown " << topDown;
        platformFreeBitmap(&image);
        EXPECT_EQ(image.pixels, nullptr);
    }
}

TEST(PlatformBitmap, RefusesWhatIsNotAnUncompressed24BitBitmap)
{
    std::vector<unsigned char> thirtyTwoBit = makeBitmap(2, false, 32);
    std::vector<unsigned char> compressed = makeBitmap(4, false, 24, 1);
    std::vector<unsigned char> truncated = makeBitmap(4, false);
    truncated.resize(40);
    std::vector<unsigned char> cutPixels = makeBitmap(4, false);
    cutPixels.resize(cutPixels.size() - 10);
    std::vector<unsigned char> notBitmap(80, 'x');
    for (const auto* file : {&thirtyTwoBit, &compressed, &truncated, &cutPixels, &notBitmap}) {
        platformRegisterResource(testId, file->data(), static_cast<int32_t>(file->size()));
        BitmapImage image{1, 1, 1, nullptr};
        EXPECT_FALSE(platformLoadBitmap(testId, &image));
        EXPECT_EQ(image.pixels, nullptr);
    }
    BitmapImage image;
    EXPECT_FALSE(platformLoadBitmap(9199, &image)) << "no such resource";
}
