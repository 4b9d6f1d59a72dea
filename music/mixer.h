// mixer.h: the output ring's layout, the block fill and the voice mixer.
#pragma once
#include "music/module.h"

#include <atomic>

// The song position at the end of one output block.
struct PositionRecord {
    uint8_t order;  // low byte of the order position
    uint8_t row;    // low byte of the row
    int32_t timeMs; // the song's elapsedMs
};

// The output ring (sized and allocated by playback).
extern int32_t blockFrames;             // frames per block
extern int32_t ringFrames;              // frames in the ring
extern int32_t blockCount;              // ringFrames / blockFrames
extern std::atomic<int32_t> writeBlock; // next block to fill (read by the main thread)
extern float* mixBuffer;                // ringFrames float frames, 16-byte aligned
extern int16_t* pcmBuffer;              // ringFrames 16-bit frames, played by the device
extern PositionRecord* positionRecords; // one per block
extern int32_t sampleRate;              // output rate, 44100
extern int32_t rampLength;              // frames of a volume ramp
extern float rampReciprocal;            // 1 / rampLength
extern float secondsPerFrame;           // 1 / sampleRate as a float, the song clock's unit
extern float voiceGainUnits;            // a voice's leftVolume or rightVolume of gain 1: 255, or
                                        // 255 x 256 with the profile's fine voice volumes
extern float voiceGainUnit;             // 1 / voiceGainUnits

// Sets voiceGainUnits and voiceGainUnit for the profile the song plays with.
void setVoiceGainUnits(const PlaybackProfile& profile);

// Adds the 64 voices into frameCount float stereo frames at output.
void mixVoices(float* output, int32_t frameCount);
// Fills block writeBlock for playingModule and advances writeBlock.
void fillBlock();
