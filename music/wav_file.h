// wav_file.h: a 16-bit stereo PCM WAV file written as it grows; the header is brought up to
// date after every append, so a capture stopped at any point leaves a valid file.
#pragma once
#include <cstdint>
#include <cstdio>

namespace kelpplay {

struct WavFile {
    std::FILE* file;    // open output, null when closed
    int32_t sampleRate; // frames per second
    int64_t frameCount; // frames written so far
};

// Creates path with an empty 16-bit stereo WAV; false when it cannot be written.
bool openWavFile(WavFile* wav, const char* path, int32_t sampleRate);
// Appends frameCount interleaved left/right frames; false on a write failure.
bool appendWavFrames(WavFile* wav, const int16_t* frames, int64_t frameCount);
// Appends frameCount frames of silence.
bool appendWavSilence(WavFile* wav, int64_t frameCount);
// Closes the file; false if the final write failed.
bool closeWavFile(WavFile* wav);

} // namespace kelpplay
