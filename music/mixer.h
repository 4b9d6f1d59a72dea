// mixer.h: the block fill and the voice mixer.
#pragma once
#include "music/module.h"
#include "music/output_ring.h"

// Mixer settings (the output ring is described in output_ring.h).
extern int32_t rampLength;    // frames of a volume ramp
extern float rampReciprocal;  // 1 / rampLength
extern float secondsPerFrame; // 1 / sampleRate as a float, the song clock's unit

// Adds the 64 voices into frameCount float stereo frames at output.
void mixVoices(float* output, int32_t frameCount);
// Fills block writeBlock for playingModule and advances writeBlock.
void fillBlock();
