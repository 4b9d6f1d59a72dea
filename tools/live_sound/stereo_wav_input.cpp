// stereo_wav_input.cpp: walks the RIFF chunks for "fmt " and "data"; the samples stay as
// they are, little-endian pairs, one word a frame.
#include "tools/live_sound/stereo_wav_input.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t littleEndian(const unsigned char* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// The format chunk's fields that matter; an error, or empty.
std::string readFormat(const unsigned char* chunk, uint32_t size, StereoWav* wav)
{
    if (size < 16)
        return "its format chunk is too short";
    const uint32_t format = littleEndian(chunk, 2);
    const uint32_t channels = littleEndian(chunk + 2, 2);
    const uint32_t bits = littleEndian(chunk + 14, 2);
    if ((format != 1 && format != 0xFFFE) || channels != 2 || bits != 16)
        return "it is not 16-bit stereo PCM";
    wav->sampleRate = static_cast<int32_t>(littleEndian(chunk + 4, 4));
    return "";
}

} // namespace

std::string readStereoWav(const std::string& path, StereoWav* wav)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return path + ": " + std::strerror(errno);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return path + ": not a WAV file";
    bool formatRead = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at + 8;
        const size_t left = bytes.size() - at - 8;
        const uint32_t size = littleEndian(bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            const std::string error = readFormat(chunk, size <= left ? size : 0, wav);
            if (!error.empty())
                return path + ": " + error;
            formatRead = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!formatRead)
                return path + ": its data comes before its format";
            const size_t dataBytes = size <= left && size != 0 ? size : left;
            wav->frames.resize(dataBytes / sizeof(StereoFrame));
            std::memcpy(wav->frames.data(), chunk, wav->frames.size() * sizeof(StereoFrame));
            return "";
        }
        at += 8 + size + (size & 1);
    }
    return path + ": no sound data in it";
}
