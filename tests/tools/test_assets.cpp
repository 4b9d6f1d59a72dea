// test_assets.cpp: the files in assets/ are exactly what the generators make now, so
// `make assets` reproduces them and nobody edits them by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/assetgen/picture_assets.h"
#include "tools/songgen/song.h"

using namespace assetgen;

namespace {

std::vector<uint8_t> committedAsset(const std::string& name)
{
    std::ifstream in(std::string(KELP_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(Assets, PicturesMatchTheGenerator)
{
    for (const AssetFile& file : makePictureAssets()) {
        ASSERT_FALSE(file.bytes.empty()) << file.name;
        EXPECT_TRUE(committedAsset(file.name) == file.bytes)
            << "assets/" << file.name << " differs from the generator: run make assets";
    }
}

TEST(Assets, SongMatchesTheComposer)
{
    EXPECT_TRUE(committedAsset("song.xm") == songgen::songBytes())
        << "assets/song.xm differs from the composer: run make assets";
}

TEST(Assets, SongStaysBelow150Kilobytes)
{
    EXPECT_LT(songgen::songBytes().size(), 150u * 1024);
}

TEST(Assets, GeneratorsAreDeterministic)
{
    std::vector<AssetFile> first = makePictureAssets();
    std::vector<AssetFile> second = makePictureAssets();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].name;
    EXPECT_TRUE(songgen::songBytes() == songgen::songBytes());
}
