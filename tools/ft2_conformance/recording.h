// recording.h: FastTracker 2's own recording in a test module. Most modules play the test on
// one side and, from row 0 on, a long sample of FT2 playing the same notes on the other (two,
// one a side, where the recording is in stereo). The judge compares the test with the
// recording's own data at full precision, and renders the test with the recording silenced.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/ft2_conformance/xm_reader.h"

namespace ft2conformance {

struct Recording {
    const XmSampleInfo* sample = nullptr;
    double rate = 0; // Hz at which its note plays it, with finetune's full precision
};

// The samples row 0 starts that last at least a quarter of the render (and 0.2 s) and are
// the longest row 0 starts, each once: none where the module plays its test on both sides.
std::vector<Recording> findRecordings(const XmModuleInfo& module, double renderSeconds);

// The module's longest samples (all of that length) as C-4 plays them, whether or not the
// song plays them: a module may keep FT2's recording of each side without playing it.
std::vector<Recording> findStoredRecordings(const XmModuleInfo& module);

// Which side of the render a recording stands for. One recording is heard on the side it is
// not panned to (both where it is central); of two, the one panned further left is the left.
struct RecordedSide {
    bool left = true;
    const Recording* recording = nullptr;
};
std::vector<RecordedSide> recordedSides(const std::vector<Recording>& recordings);

// The rate of a sample played at `note` (1 = C-0, 49 = C-4 at 8363 Hz), unrounded.
double noteRate(int note, const XmSampleInfo& sample);

// The file with the recordings' data set to zeros (silence, delta-coded).
std::vector<uint8_t> silenceRecordings(std::vector<uint8_t> bytes, const std::vector<Recording>& recordings);

// The recording as heard: its data from the start at its rate, its loop followed, silent
// past an unlooped end, linearly resampled to `frames` frames at `outputRate`.
std::vector<float> playRecording(const Recording& recording, double outputRate, size_t frames);

// The frames at `outputRate` that the recording covers: all of them for a looped one.
size_t recordedFrames(const Recording& recording, double outputRate);

} // namespace ft2conformance
