// recording_alignment.h: where a recording of the live show leaves the song's render and
// where it takes it up again. The recording holds the render, delayed, with glitches: silence
// put in where the sound server ran dry, frames left out where it caught up. Between glitches
// the two match exactly, so every glitch is found to the frame.
#pragma once
#include <cstdint>
#include <vector>

using StereoFrame = uint32_t; // a frame's left and right samples as one word

struct Glitch {
    int64_t recordingFrame; // the first recorded frame that is not the render
    int64_t gapFrames;      // recorded frames before the render goes on (silence, mostly)
    int64_t loudGapFrames;  // those of them that are not silence: sound that is not the render
    int64_t shiftFrames;    // how much later in the recording the render goes on than before:
                            // the gap when silence was put in, less the frames left out
};

struct Alignment {
    bool found = false;        // some of the render is in the recording
    int64_t firstFrame = 0;    // the first recorded frame that is the render
    int64_t endFrame = 0;      // one past the last
    int64_t startOffset = 0;   // recording frame - render frame, at the start
    int64_t endOffset = 0;     // the same at the end: endOffset - startOffset is the drift
    int64_t matchedFrames = 0; // recorded frames equal to the render, in place
    std::vector<Glitch> glitches;
};

struct AlignmentSettings {
    int32_t windowFrames = 64;       // frames that must match where the render is taken up
    int64_t maxShiftFrames = 441000; // farthest a glitch may move the render (10 s at 44.1 kHz)
};

// Finds the render in the recording from its earliest part on, then follows it to where the
// recording or the render ends, glitch by glitch.
Alignment alignRecording(const std::vector<StereoFrame>& render, const std::vector<StereoFrame>& recording,
                         const AlignmentSettings& settings = {});
