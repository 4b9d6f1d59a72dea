// wav_writer.cpp: RIFF/WAVE output, 16-bit little-endian stereo PCM.
// Depends on: the C standard library.
#include "wav_writer.h"

namespace {
constexpr int32_t bytesPerFrame = 4;

void put32(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void put16(unsigned char* at, uint16_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void writeHeader(WavWriter* writer)
{
    const uint32_t dataBytes = static_cast<uint32_t>(writer->frameCount * bytesPerFrame);
    unsigned char header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                0,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0,   0,   0,
                                0,   0,   0,   0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
    put32(header + 4, 36 + dataBytes);
    put32(header + 16, 16);
    put16(header + 20, 1); // PCM
    put16(header + 22, 2);
    put32(header + 24, static_cast<uint32_t>(writer->sampleRate));
    put32(header + 28, static_cast<uint32_t>(writer->sampleRate * bytesPerFrame));
    put16(header + 32, bytesPerFrame);
    put16(header + 34, 16);
    put32(header + 40, dataBytes);
    if (std::fseek(writer->file, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, writer->file) != sizeof header)
        writer->failed = true;
}
}

bool startWav(WavWriter* writer, const char* path, int32_t sampleRate)
{
    *writer = {std::fopen(path, "wb"), 0, sampleRate, false};
    if (!writer->file)
        return false;
    writeHeader(writer);
    return !writer->failed;
}

void appendWav(WavWriter* writer, const int16_t* frames, int32_t frameCount)
{
    constexpr int32_t chunkFrames = 1024;
    unsigned char bytes[chunkFrames * bytesPerFrame];
    for (int32_t first = 0; first < frameCount; first += chunkFrames) {
        const int32_t count = frameCount - first < chunkFrames ? frameCount - first : chunkFrames;
        for (int32_t i = 0; i < 2 * count; ++i)
            put16(bytes + 2 * i, static_cast<uint16_t>(frames[2 * first + i]));
        const size_t size = static_cast<size_t>(count) * bytesPerFrame;
        if (std::fwrite(bytes, 1, size, writer->file) != size)
            writer->failed = true;
    }
    writer->frameCount += frameCount;
}

bool finishWav(WavWriter* writer)
{
    writeHeader(writer);
    if (std::fclose(writer->file) != 0)
        writer->failed = true;
    writer->file = nullptr;
    return !writer->failed;
}
