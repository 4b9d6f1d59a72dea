// mixer.h: the block fill and the voice mixer.
#pragma once
#include "music/module.h"
#include "music/output_ring.h"

// Mixer settings (the output ring is described in output_ring.h).
extern int32_t rampLength;    // frames of a volume ramp
extern float rampReciprocal;  // 1 / rampLength
extern float secondsPerFrame; // 1 / sampleRate as a float, the song clock's unit
extern float voiceGainUnits;  // a voice's leftVolume or rightVolume of gain 1: 255, or
                              // 255 x 256 with the profile's fine voice volumes
extern float voiceGainUnit;   // 1 / voiceGainUnits

// Sets voiceGainUnits and voiceGainUnit for the profile the song plays with.
void setVoiceGainUnits(const PlaybackProfile& profile);

// Adds the 64 voices into frameCount float stereo frames at output.
void mixVoices(float* output, int32_t frameCount);
// Fills block writeBlock for playingModule and advances writeBlock.
void fillBlock();
