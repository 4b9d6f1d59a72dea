#include "music/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace kelpplay;

namespace {

std::filesystem::path scratchPath(const char* name)
{
    auto dir = std::filesystem::temp_directory_path() / ("kelpfinder-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

std::vector<unsigned char> readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t littleEndian32(const std::vector<unsigned char>& bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t{bytes[at + 3]} << 24;
}

TEST(WavFile, HeaderDescribesEveryAppendedFrame)
{
    auto path = scratchPath("frames.wav");
    WavFile wav{};
    ASSERT_TRUE(openWavFile(&wav, path.c_str(), 44100));
    const int16_t frames[] = {1, -1, 32767, -32768};
    ASSERT_TRUE(appendWavSilence(&wav, 5000));
    ASSERT_TRUE(appendWavFrames(&wav, frames, 2));

    // Valid while still open, as after an interrupted capture.
    auto bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 44u + 5002 * 4);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(littleEndian32(bytes, 4), 36u + 5002 * 4);
    EXPECT_EQ(littleEndian32(bytes, 24), 44100u);
    EXPECT_EQ(littleEndian32(bytes, 40), 5002u * 4);
    EXPECT_EQ(bytes[44 + 5000 * 4 + 2], 0xFF); // -1, little-endian
    EXPECT_EQ(bytes[44 + 5000 * 4 + 3], 0xFF);
    EXPECT_EQ(bytes[44 + 5001 * 4 + 3], 0x80); // -32768
    EXPECT_TRUE(closeWavFile(&wav));
    EXPECT_EQ(readAll(path), bytes);
}

TEST(WavFile, UnwritablePathFails)
{
    WavFile wav{};
    EXPECT_FALSE(openWavFile(&wav, "/nonexistent-dir/x.wav", 44100));
}

} // namespace
