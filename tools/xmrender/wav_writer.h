// wav_writer.h: WAV files (16-bit PCM, or 32-bit IEEE float) and raw 16-bit little-endian
// frames without a header, written through stdio; "-" is standard output.
#pragma once
#include "audio_file.h"

// The most frames a WAV's 32-bit sizes can count.
constexpr int64_t mostWavFrames(int32_t bytesPerFrame)
{
    return (int64_t{UINT32_MAX} - 50) / bytesPerFrame;
}

bool openWavWriter(AudioFile* file, const char* path);
bool openRawWriter(AudioFile* file, const char* path);
bool writeWavFrames(AudioFile* file, const void* frames, int64_t count);
bool closeWavWriter(AudioFile* file);
bool closeRawWriter(AudioFile* file);
