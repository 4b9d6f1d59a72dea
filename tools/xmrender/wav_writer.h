// wav_writer.h: a 16-bit stereo PCM WAV file written in pieces. Depends on: <cstdio>.
#pragma once
#include <cstdint>
#include <cstdio>

struct WavWriter {
    FILE* file;         // open output, null when closed
    int64_t frameCount; // frames written so far
    int32_t sampleRate;
    bool failed;        // a write went wrong
};

// Opens path and writes a header to be completed by finishWav; false when it cannot.
bool startWav(WavWriter* writer, const char* path, int32_t sampleRate);
void appendWav(WavWriter* writer, const int16_t* frames, int32_t frameCount);
// Completes the header and closes the file; false when anything failed on the way.
bool finishWav(WavWriter* writer);
