// output_ring.h: the output ring, the one place that says how it is laid out. The ring is
// blockCount blocks of blockFrames 16-bit stereo frames (pcmBuffer), mixed in float first
// (mixBuffer), with one PositionRecord per block: the song's position at the block's end.
// fillBlock (mixer.cpp) fills block writeBlock and moves writeBlock on, wrapping to 0. A
// device plays the ring from its start in an endless loop; a block it has left behind is
// free to fill again, so the ring is always about one ring length ahead of what is heard.
// Offline, renderNextBlock fills and hands out one block at a time.
#pragma once
#include "music/module.h"

#include <atomic>
#include <cstdint>

// The song position at the end of one output block.
struct PositionRecord {
    uint8_t order;  // low byte of the order position
    uint8_t row;    // low byte of the row
    int32_t timeMs; // the song's elapsedMs
};

// Settings
extern int32_t sampleRate; // output rate, 44100
extern int32_t bufferMs;   // buffering in milliseconds; the ring holds twice this

// The ring (sized and allocated by resetSongForPlay and allocateRing).
extern int32_t blockFrames;             // frames per block
extern int32_t ringFrames;              // frames in the ring
extern int32_t blockCount;              // ringFrames / blockFrames
extern std::atomic<int32_t> writeBlock; // next block to fill (read by the main thread)
extern float* mixBuffer;                // ringFrames float frames, 16-byte aligned
extern int16_t* pcmBuffer;              // ringFrames 16-bit frames, played by the device
extern PositionRecord* positionRecords; // one per block

constexpr int32_t ringBytesPerFrame = 4; // 16-bit stereo

// Frames per block at an output rate: 20 ms, rounded up to a multiple of 4.
int32_t blockFramesAt(int32_t rate);

// Sizes the ring from the settings, resets the song and the voices for play from the start
// and makes module the playingModule.
void resetSongForPlay(Module* module);
// The position records, then the PCM and float rings; false when one cannot be allocated.
bool allocatePositionRecords();
bool allocateRingBuffers();

// Offline rendering (renderer, benchmarks, tests): resets the song and the voices and
// allocates the ring, without a device or a thread. Then each renderNextBlock fills one
// block and returns its blockFrames 16-bit stereo frames. stopPlayback releases it.
bool startOfflinePlayback(Module* module);
const int16_t* renderNextBlock();

// Ends any playback (the live one through the hook below) and releases the ring; false
// only for a null module.
bool stopPlayback(Module* module);
// What must stop before the ring goes (live playback's audio thread and device); null when
// nothing but the offline render uses the ring.
void setRingUserStop(void (*stop)());
