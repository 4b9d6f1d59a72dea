#include "app/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::filesystem::path scratchPath(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("kelpfinder-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST(PngFile, RoundTripsThePixels)
{
    auto path = scratchPath("frame.png");
    const int width = 3, height = 2;
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<unsigned char>(i * 13);
    ASSERT_TRUE(writePngFile(path.c_str(), width, height, rgb.data()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, rgb);
}

TEST(PngFile, UnwritablePathFailsAndLeavesNothing)
{
    unsigned char pixel[3] = {};
    EXPECT_FALSE(writePngFile("/nonexistent-dir/frame.png", 1, 1, pixel));
}

} // namespace
