// wav_reader.h: the 16-bit PCM WAV files that xmrender writes, as float channels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ft2conformance {

struct StereoSound {
    double rate = 44100;
    std::vector<float> left; // -1..1
    std::vector<float> right;
};

// The WAV's channels (a mono file gives the same data on both sides). Throws
// std::runtime_error when it is not a 16-bit PCM WAV of one or two channels.
StereoSound parseWav(const std::vector<uint8_t>& bytes);

StereoSound readWavFile(const std::string& path);

} // namespace ft2conformance
