// output_ring.h: the output ring, the one place that says how it is laid out. The ring is
// blockCount blocks of blockFrames 16-bit stereo frames (pcmBuffer), mixed in float first
// (mixBuffer), with one PositionRecord per block: the song's position at the block's end.
// fillBlock (mixer.cpp) fills block writeBlock and moves writeBlock on, wrapping to 0. A
// device plays the ring from its start in an endless loop; a block it has left behind is
// free to fill again, so the ring is always about one ring length ahead of what is heard.
// Offline, renderNextBlock fills and hands out one block at a time.
#pragma once
#include "music/player.h"

#include <cstdint>

namespace kelpplay {

constexpr int32_t ringBytesPerFrame = 4; // 16-bit stereo

// Frames per block at an output rate: 20 ms, rounded up to a multiple of 4.
int32_t blockFramesAt(int32_t rate);

// Sizes the ring from the player's settings, resets the song and the voices for play from the
// start and makes module the player's playingModule.
void resetSongForPlay(Player& player, Module* module);
// The position records, then the PCM and float rings; false when one cannot be allocated.
bool allocatePositionRecords(Player& player);
bool allocateRingBuffers(Player& player);

// Offline rendering (renderer, benchmarks, tests): resets the song and the voices and
// allocates the ring, without a device or a thread. Then each renderNextBlock fills one
// block and returns its blockFrames 16-bit stereo frames. stopPlayback releases it.
bool startOfflinePlayback(Player& player, Module* module);
const int16_t* renderNextBlock(Player& player);

// Ends any playback (the live one through the player's ringUser) and releases the ring.
void stopPlayback(Player& player);

} // namespace kelpplay
