#include "music/wav_file.h"

#include <cstring>
#include <vector>

namespace kelpplay {

namespace {

void putLittleEndian(unsigned char* at, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool writeHeader(WavFile* wav)
{
    // The sizes saturate below 4 GiB, the format's own limit.
    uint64_t dataBytes = static_cast<uint64_t>(wav->frameCount) * 4;
    uint32_t data = dataBytes > 0xFFFFFFDBu ? 0xFFFFFFDBu : static_cast<uint32_t>(dataBytes);
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    putLittleEndian(header + 4, 36 + data, 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    putLittleEndian(header + 16, 16, 4);
    putLittleEndian(header + 20, 1, 2); // PCM
    putLittleEndian(header + 22, 2, 2); // stereo
    putLittleEndian(header + 24, static_cast<uint32_t>(wav->sampleRate), 4);
    putLittleEndian(header + 28, static_cast<uint32_t>(wav->sampleRate) * 4, 4);
    putLittleEndian(header + 32, 4, 2);
    putLittleEndian(header + 34, 16, 2);
    std::memcpy(header + 36, "data", 4);
    putLittleEndian(header + 40, data, 4);
    long end = std::ftell(wav->file);
    bool ok = std::fseek(wav->file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, 44, wav->file) == 44;
    if (end > 44)
        ok = std::fseek(wav->file, end, SEEK_SET) == 0 && ok;
    return ok && std::fflush(wav->file) == 0;
}

bool writeSamples(WavFile* wav, const int16_t* frames, int64_t frameCount)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(frameCount) * 4);
    for (int64_t i = 0; i < frameCount * 2; ++i)
        putLittleEndian(&bytes[static_cast<size_t>(i) * 2], static_cast<uint16_t>(frames[i]), 2);
    return std::fwrite(bytes.data(), 1, bytes.size(), wav->file) == bytes.size();
}

} // namespace

bool openWavFile(WavFile* wav, const char* path, int32_t sampleRate)
{
    wav->file = std::fopen(path, "wb");
    wav->sampleRate = sampleRate;
    wav->frameCount = 0;
    return wav->file && writeHeader(wav);
}

bool appendWavFrames(WavFile* wav, const int16_t* frames, int64_t frameCount)
{
    if (!wav->file || frameCount <= 0)
        return wav->file != nullptr;
    if (!writeSamples(wav, frames, frameCount))
        return false;
    wav->frameCount += frameCount;
    return writeHeader(wav);
}

bool appendWavSilence(WavFile* wav, int64_t frameCount)
{
    std::vector<int16_t> silence(4096 * 2, 0);
    for (int64_t left = frameCount; left > 0; left -= 4096)
        if (!appendWavFrames(wav, silence.data(), left < 4096 ? left : 4096))
            return false;
    return true;
}

bool closeWavFile(WavFile* wav)
{
    if (!wav->file)
        return false;
    bool ok = std::fclose(wav->file) == 0;
    wav->file = nullptr;
    return ok;
}

} // namespace kelpplay
