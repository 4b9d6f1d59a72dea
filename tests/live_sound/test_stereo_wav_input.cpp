// test_stereo_wav_input.cpp: the frames of a WAV as the player writes it, of one whose
// recorder stopped before it wrote the data size, and the files that are refused.
#include <gtest/gtest.h>

#include "music/wav_file.h"
#include "tools/live_sound/stereo_wav_input.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace kelpplay;

namespace {

std::string workPath(const char* name)
{
    return std::string(KELP_BINARY_DIR) + "/live_sound_" + name;
}

std::string writeWav(const char* name, const std::vector<int16_t>& samples)
{
    const std::string path = workPath(name);
    WavFile wav{};
    EXPECT_TRUE(openWavFile(&wav, path.c_str(), 44100));
    EXPECT_TRUE(appendWavFrames(&wav, samples.data(), static_cast<int64_t>(samples.size() / 2)));
    EXPECT_TRUE(closeWavFile(&wav));
    return path;
}

void patchBytes(const std::string& path, std::streamoff at, const std::string& bytes)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(at);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(StereoWavInput, readsTheFramesAsWritten)
{
    const std::string path = writeWav("frames.wav", {1, -1, 300, -300, 0, 7});
    StereoWav wav;
    ASSERT_EQ(readStereoWav(path, &wav), "");
    EXPECT_EQ(wav.sampleRate, 44100);
    ASSERT_EQ(wav.frames.size(), 3u);
    EXPECT_EQ(wav.frames[0], 0xFFFF0001u); // left in the low half, as the bytes lie
    EXPECT_EQ(wav.frames[2], 0x00070000u);
    std::remove(path.c_str());
}

TEST(StereoWavInput, readsToTheEndWhereTheDataSizeRunsPastIt)
{
    const std::string path = writeWav("unfinished.wav", {1, 2, 3, 4});
    patchBytes(path, 40, std::string("\xFF\xFF\xFF\xFF", 4)); // the data chunk's size
    StereoWav wav;
    ASSERT_EQ(readStereoWav(path, &wav), "");
    EXPECT_EQ(wav.frames.size(), 2u);
    std::remove(path.c_str());
}

TEST(StereoWavInput, refusesWhatIsNotSixteenBitStereo)
{
    const std::string mono = writeWav("mono.wav", {1, 2});
    patchBytes(mono, 22, std::string("\x01\x00", 2)); // the channel count
    StereoWav wav;
    EXPECT_NE(readStereoWav(mono, &wav), "");
    std::remove(mono.c_str());
    EXPECT_NE(readStereoWav(workPath("missing.wav"), &wav), "");
}

} // namespace
