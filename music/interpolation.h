// interpolation.h: the voice mixer's runs for the interpolations beyond the linear one:
// nearest, cubic (Catmull-Rom) and an 8-tap windowed sinc from a table of phases. Frames
// whose taps reach past what the run may read take them through the loop as playback would
// go on: round a forward loop, reflected in a ping-pong loop, silent past a sample's end.
#pragma once
#include "music/module.h"
#include "music/player.h"

#include <cstdint>

namespace kelpplay {

// Mixes `frames` frames of the voice's sample from position (32.32) by step (negative
// backward) into out, with gains *left, *right moving by leftStep, rightStep after each
// frame; returns the position after the run and leaves the gains where they got to. The run
// stays short of the voice's next boundary: `loopEnd` is the end the run heads for forward
// (the loop's end, or the sample's end for a voice without a loop or one started past its
// loop end).
int64_t mixInterpolatedRun(Interpolation interpolation, const Sample& sample, bool backward, int64_t loopEnd,
                           int64_t position, int64_t step, float* out, int32_t frames, float* left,
                           float* right, float leftStep, float rightStep);

} // namespace kelpplay
