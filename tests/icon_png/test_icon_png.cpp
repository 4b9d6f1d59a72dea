// Tests of tools/icon_png: each installed size is the embedded icon's own image scaled up by
// a whole factor, every pixel in its colour and transparency; sizes no image of the icon
// scales to, and unreadable input, fail with nothing written.
#include "platform/sdl/sdl_icon.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string iconTool = KELP_BINARY_DIR "/tools/icon_png/icon_png";
const std::string iconFile = KELP_SOURCE_DIR "/assets/icon.ico";

int runIconTool(const std::string& icon, const std::string& size, const fs::path& out)
{
    const int status =
        std::system((iconTool + " '" + icon + "' '" + size + "' '" + out.string() + "' 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class IconPng : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(work); }
    void TearDown() override { fs::remove_all(work); }
    const fs::path work = fs::temp_directory_path() / ("kelp_icon_png_test-" + std::to_string(getpid()));
};

// The icon's image of this size, as the executable's window icon decodes it.
IconImage iconImage(int32_t size)
{
    std::ifstream in(iconFile, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    IconImage image;
    decodeIconImage(bytes.data(), static_cast<int32_t>(bytes.size()), size, &image);
    return image;
}

struct ScaledCase {
    int32_t size;
    int32_t sourceSize; // the icon's image it is made from
};

class IconPngSizes : public IconPng, public ::testing::WithParamInterface<ScaledCase> {};

TEST_P(IconPngSizes, EveryPixelIsTheIconsPixelScaledUp)
{
    const ScaledCase c = GetParam();
    const fs::path out = work / "icon.png";
    ASSERT_EQ(runIconTool(iconFile, std::to_string(c.size), out), 0);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, out.c_str()));
    ASSERT_EQ(png.width, static_cast<png_uint_32>(c.size));
    ASSERT_EQ(png.height, static_cast<png_uint_32>(c.size));
    EXPECT_TRUE(png.format & PNG_FORMAT_FLAG_ALPHA);
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr));

    const IconImage source = iconImage(c.sourceSize);
    ASSERT_EQ(source.width, c.sourceSize);
    const int32_t factor = c.size / c.sourceSize;
    int transparent = 0;
    for (int32_t y = 0; y < c.size; ++y)
        for (int32_t x = 0; x < c.size; ++x) {
            const uint32_t argb = source.pixels[(y / factor) * source.width + x / factor];
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * c.size + x) * 4];
            const uint32_t got = static_cast<uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
            ASSERT_EQ(got, argb) << "pixel " << x << "," << y;
            transparent += p[3] == 0;
        }
    EXPECT_GT(transparent, 0) << "the corners outside the disc are transparent";
}

INSTANTIATE_TEST_SUITE_P(IconPng, IconPngSizes,
                         ::testing::Values(ScaledCase{16, 16}, ScaledCase{32, 32}, ScaledCase{48, 16},
                                           ScaledCase{64, 32}, ScaledCase{256, 32}));

struct FailureCase {
    const char* what;
    std::string icon;
    const char* size;
};

class IconPngFailures : public IconPng, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(IconPngFailures, ExitCode1AndNoFile)
{
    const fs::path out = work / "icon.png";
    EXPECT_EQ(runIconTool(GetParam().icon, GetParam().size, out), 1) << GetParam().what;
    EXPECT_FALSE(fs::exists(out)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    IconPng, IconPngFailures,
    ::testing::Values(FailureCase{"no image scales to 24 by a whole factor", iconFile, "24"},
                      FailureCase{"size 0", iconFile, "0"}, FailureCase{"size not a number", iconFile, "4x"},
                      FailureCase{"missing icon", "/nonexistent/icon.ico", "32"},
                      FailureCase{"not an icon", KELP_SOURCE_DIR "/assets/song.xm", "32"}));

} // namespace
