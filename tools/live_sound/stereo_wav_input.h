// stereo_wav_input.h: the frames of a 16-bit stereo PCM WAV file, as xmrender and parecord
// write them.
#pragma once
#include "tools/live_sound/recording_alignment.h"

#include <string>
#include <vector>

struct StereoWav {
    int32_t sampleRate = 0;
    std::vector<StereoFrame> frames;
};

// Reads path; an error naming what is wrong with it, or empty. A data chunk whose size runs
// past the end of the file (a recorder stopped before it wrote the size) is read to the end.
std::string readStereoWav(const std::string& path, StereoWav* wav);
