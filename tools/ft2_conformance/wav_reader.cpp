// wav_reader.cpp: walks a RIFF WAVE file's chunks for "fmt " and "data".
#include "tools/ft2_conformance/wav_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace ft2conformance {

namespace {

uint32_t u16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t u32(const std::vector<uint8_t>& bytes, size_t at)
{
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}

bool tagAt(const std::vector<uint8_t>& bytes, size_t at, const char* tag)
{
    return bytes.size() >= at + 4 &&
           std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

StereoSound parseWav(const std::vector<uint8_t>& bytes)
{
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE"))
        throw std::runtime_error("not a WAV file");
    StereoSound sound;
    uint32_t channels = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = u32(bytes, at + 4);
        const size_t body = at + 8;
        if (size > bytes.size() - body)
            throw std::runtime_error("a WAV chunk runs past the end of the file");
        if (tagAt(bytes, at, "fmt ") && size >= 16) {
            if (u16(bytes, body) != 1 || u16(bytes, body + 14) != 16)
                throw std::runtime_error("the WAV is not 16-bit PCM");
            channels = u16(bytes, body + 2);
            sound.rate = u32(bytes, body + 4);
            if (channels != 1 && channels != 2)
                throw std::runtime_error("the WAV has neither one nor two channels");
        } else if (tagAt(bytes, at, "data")) {
            if (channels == 0)
                throw std::runtime_error("the WAV's data comes before its format");
            for (size_t frame = body; frame + 2 * channels <= body + size; frame += 2 * channels) {
                sound.left.push_back(static_cast<int16_t>(u16(bytes, frame)) / 32768.0f);
                sound.right.push_back(static_cast<int16_t>(u16(bytes, frame + 2 * (channels - 1))) /
                                      32768.0f);
            }
            return sound;
        }
        at = body + size + (size & 1);
    }
    throw std::runtime_error("the WAV has no data");
}

StereoSound readWavFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return parseWav({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

} // namespace ft2conformance
