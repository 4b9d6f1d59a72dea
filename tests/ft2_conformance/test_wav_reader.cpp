// Tests of tools/ft2_conformance/wav_reader.cpp: the WAV files xmrender writes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/ft2_conformance/wav_reader.h"

using namespace ft2conformance;

namespace {

void put(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(tag[i]));
}

// A RIFF WAVE file of 16-bit frames, with a "LIST" chunk before the data.
std::vector<uint8_t> wavFile(int channels, int bits, const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    putTag(bytes, "RIFF");
    put(bytes, 0, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put(bytes, 16, 4);
    put(bytes, 1, 2);
    put(bytes, static_cast<uint32_t>(channels), 2);
    put(bytes, 44100, 4);
    put(bytes, static_cast<uint32_t>(44100 * channels * 2), 4);
    put(bytes, static_cast<uint32_t>(channels * 2), 2);
    put(bytes, static_cast<uint32_t>(bits), 2);
    putTag(bytes, "LIST");
    put(bytes, 3, 4);
    bytes.insert(bytes.end(), {'a', 'b', 'c', 0}); // odd size: a pad byte follows
    putTag(bytes, "data");
    put(bytes, static_cast<uint32_t>(samples.size() * 2), 4);
    for (const int16_t sample : samples)
        put(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}

} // namespace

TEST(WavReader, ReadsStereoFramesAsSides)
{
    const StereoSound sound = parseWav(wavFile(2, 16, {16384, -32768, 0, 32767}));
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.left, (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(sound.right, (std::vector<float>{-1.0f, 32767 / 32768.0f}));
}

TEST(WavReader, GivesAMonoFileOnBothSides)
{
    const StereoSound sound = parseWav(wavFile(1, 16, {16384, -16384}));
    EXPECT_EQ(sound.left, sound.right);
    EXPECT_EQ(sound.left.size(), 2u);
}

TEST(WavReader, RefusesWhatIsNotSixteenBitPcm)
{
    EXPECT_THROW(parseWav(wavFile(2, 8, {0, 0})), std::runtime_error);
    EXPECT_THROW(parseWav(wavFile(3, 16, {0, 0, 0})), std::runtime_error);
    EXPECT_THROW(parseWav({'R', 'I', 'F', 'F'}), std::runtime_error);
}
