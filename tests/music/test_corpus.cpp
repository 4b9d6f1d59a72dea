// Replays tests/music/corpus/ (the fuzz target's seeds and the crashers it found) the way
// tools/fuzz/fuzz_module.cpp runs them: load the bytes, follow the song's flow for a minute
// and render one second. Under the sanitizers this catches any out-of-bounds access,
// overflow or leak they once caused.
#include "music/playback.h"
#include "music/song_length.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

std::vector<std::filesystem::path> corpusFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(KELP_SOURCE_DIR "/tests/music/corpus"))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Corpus, EveryFileLoadsOrIsRefusedAndPlaysASecond)
{
    const std::vector<std::filesystem::path> files = corpusFiles();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        Module* module = loadBytes(bytes);
        if (module)
            songLengthFrames(module, player.sampleRate, 60 * 44100);
        if (module && startOfflinePlayback(player, module)) {
            for (int block = 0; block < 50; ++block)
                ASSERT_NE(renderNextBlock(player), nullptr);
        }
        freeModule(player, module);
    }
}

TEST(Corpus, TheEffectsSeedPlaysSound)
{
    std::ifstream in(KELP_SOURCE_DIR "/tests/music/corpus/seed_effects.xm", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ModuleGuard guard{loadBytes(bytes)};
    ASSERT_NE(guard.module, nullptr);
    ASSERT_TRUE(startOfflinePlayback(player, guard.module));
    int nonZero = 0;
    for (int block = 0; block < 50; ++block) {
        const int16_t* pcm = renderNextBlock(player);
        for (int i = 0; i < 2 * player.blockFrames; ++i)
            nonZero += pcm[i] != 0;
    }
    EXPECT_GT(nonZero, 40000);
}

} // namespace
