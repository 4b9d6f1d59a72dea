// Replays tests/music/corpus/ (the fuzz target's seeds and the crashers it found) the way
// tools/fuzz/fuzz_module.cpp runs them, through the C interface: open the bytes, follow the
// song's flow for two seconds and render a fifth of a second, under both profiles and every
// interpolation. Under the sanitizers this catches any out-of-bounds access, overflow or leak
// they once caused.
#include <kelpplay.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::filesystem::path> corpusFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(KELP_SOURCE_DIR "/tests/music/corpus"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Corpus, EveryFileOpensOrIsRefusedAndPlaysEveryWay)
{
    const std::vector<std::filesystem::path> files = corpusFiles();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = readBytes(file);
        for (int choice = 0; choice < 8; ++choice) {
            int error = KP_OK;
            kp_player* player = kp_open_memory(bytes.data(), bytes.size(), &error);
            if (!player) {
                EXPECT_NE(error, KP_OK);
                break;
            }
            kp_set_profile(player, choice & 1 ? KP_PROFILE_FT2 : KP_PROFILE_SHOW);
            kp_set_interpolation(player, choice >> 1 & 3);
            kp_set_loops(player, -1);
            EXPECT_EQ(kp_seek_seconds(player, 2.0), KP_OK);
            std::vector<int16_t> frames(2 * 8820);
            EXPECT_EQ(kp_render_s16(player, frames.data(), 8820), 8820u);
            kp_close(player);
        }
    }
}

TEST(Corpus, TheEffectsSeedPlaysSound)
{
    const std::vector<uint8_t> bytes = readBytes(KELP_SOURCE_DIR "/tests/music/corpus/seed_effects.xm");
    kp_player* player = kp_open_memory(bytes.data(), bytes.size(), nullptr);
    ASSERT_NE(player, nullptr);
    kp_set_profile(player, KP_PROFILE_SHOW);
    std::vector<int16_t> frames(2 * 44200);
    ASSERT_EQ(kp_render_s16(player, frames.data(), 44200), 44200u);
    EXPECT_GT(std::count_if(frames.begin(), frames.end(), [](int16_t s) { return s != 0; }), 40000);
    kp_close(player);
}

} // namespace
