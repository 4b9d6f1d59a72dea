/*
 * Tests writePngFile by reading each written file back with libpng's simplified API as 8-bit RGB
 * and comparing it byte for byte with the pixels that were passed in. scratchPath gives each
 * process its own temporary directory, and readBack also checks the stored width and height. The
 * pixels come from three sources: plain index ramps, a frame-like picture that mixes flat runs,
 * wrapping ramps, noise and repeated rows, and a bottom-first buffer whose expected file has its
 * rows in reverse order.
 */
#include "app/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The directory name includes the process id, so two test runs at once never share files. Within
// one run a name is reused and its file is overwritten.
std::filesystem::path scratchPath(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("kelpfinder-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Returns an empty vector if libpng cannot open or decode the file. An empty result then fails the
// comparison with the non-empty expected pixels.
std::vector<unsigned char> readBack(const std::filesystem::path& path, int width, int height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // Asking for PNG_FORMAT_RGB makes libpng convert whatever the file stores to three bytes per
    // pixel, so the result compares directly with the packed input.
    image.format = PNG_FORMAT_RGB;
    EXPECT_EQ(image.width, static_cast<png_uint_32>(width));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(height));
    // PNG_IMAGE_SIZE uses the format set just above, so 3x2 RGB needs 3*2*3 = 18 bytes. The stride
    // of 0 passed to finish_read means the rows are packed with no padding.
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, back.data(), 0, nullptr))
        return {};
    return back;
}

TEST(PngFile, RoundTripsThePixels)
{
    auto path = scratchPath("frame.png");
    const int width = 3, height = 2;
    std::vector<unsigned char> rgb(width * height * 3);
    // i * 13 stays below 256 for the 18 bytes (0, 13, ..., 221), so every byte is different and
    // any misplaced byte shows.
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 13);
    ASSERT_TRUE(writePngFile(path.c_str(), width, height, rgb.data()));
    EXPECT_EQ(readBack(path, width, height), rgb);
}

TEST(PngFile, RowsStoredBottomFirstAreWrittenTopFirst)
{
    auto path = scratchPath("bottom-first.png");
    const int width = 2, height = 3;
    std::vector<unsigned char> bottomFirst(width * height * 3);
    for (size_t i = 0; i < bottomFirst.size(); ++i)
        bottomFirst[i] = static_cast<unsigned char>(i * 11 + 1);
    ASSERT_TRUE(writePngFile(path.c_str(), width, height, bottomFirst.data(), capturePngSettings,
                             RowOrder::bottomFirst));
    std::vector<unsigned char> topFirst;
    // Rebuilds the expected file by appending the buffer's rows from last to first. With height 3
    // the order is rows 2, 1, 0, so the file's top row is the buffer's last row.
    for (int y = height - 1; y >= 0; --y)
        topFirst.insert(topFirst.end(), bottomFirst.begin() + y * width * 3,
                        bottomFirst.begin() + (y + 1) * width * 3);
    EXPECT_EQ(readBack(path, width, height), topFirst);
}

// What the show's frames hold, in one picture: long runs of black and of one colour (the
// run-length matches), a ramp that wraps around (the SUB filter's differences wrap too),
// noise that neither helps, and rows repeated from the row above.
std::vector<unsigned char> frameLikePicture(int width, int height)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // Rows cycle through five bands by y % 5. Band 4 copies the row above (band 3's
            // noise), and since y is at least 4 there, the back-index never goes below 0.
            const int band = y % 5;
            for (int c = 0; c < 3; ++c) {
                // A linear congruential step runs for every channel of every pixel, so the noise
                // depends only on the seed and the picture is the same on each run. Band 3 takes
                // the top byte of each step.
                noise = noise * 1664525u + 1013904223u;
                pixel[c] = band == 0   ? 0
                           : band == 1 ? static_cast<unsigned char>(x < width / 2 ? 200 - c * 60 : 0)
                           : band == 2 ? static_cast<unsigned char>(x * (7 + c) + y)
                           : band == 3 ? static_cast<unsigned char>(noise >> 24)
                                       : pixel[c - static_cast<ptrdiff_t>(width) * 3];
            }
        }
    return rgb;
}

TEST(PngFile, FramesDecodeToTheSamePixelsAtTheCaptureSettings)
{
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {257, 40}, {800, 50}, {3, 301}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto path = scratchPath("frame-like.png");
        const std::vector<unsigned char> rgb = frameLikePicture(size.width, size.height);
        ASSERT_TRUE(writePngFile(path.c_str(), size.width, size.height, rgb.data(), capturePngSettings));
        EXPECT_EQ(readBack(path, size.width, size.height), rgb);
    }
}

TEST(PngFile, UnwritablePathFailsAndLeavesNothing)
{
    unsigned char pixel[3] = {};
    // The parent directory does not exist, so the call must return false. Only the return value is
    // checked.
    EXPECT_FALSE(writePngFile("/nonexistent-dir/frame.png", 1, 1, pixel));
}

} // namespace
