// playback.h: starting and stopping the music on the wave device, the audio thread that
// keeps the looping ring filled, and the queries for the position being heard.
#pragma once
#include "music/mixer.h"
#include "music/module.h"

#include <cstdint>

// Settings (sampleRate, the output rate, is declared with the ring in mixer.h).
extern int32_t bufferMs; // buffering in milliseconds; the ring holds twice this

// Resets the song and the voices, opens the device over a pre-filled ring and starts the
// audio thread. False for a null module, without file callbacks, or when the device
// cannot be opened (then nothing stays allocated and playingModule is null).
bool startPlayback(Module* module);
// Ends any playback and releases the ring; false only for a null module.
bool stopPlayback(Module* module);

// Order, row (0..255) and song time of the block being heard; 0 when nothing plays.
int32_t playedOrder(const Module* module);
int32_t playedRow(const Module* module);
int32_t playedTimeMs(const Module* module);

// Returns once the audio thread has refilled every block up to the device's current
// play position (at once when nothing plays). For the virtual clock.
void waitForAudioCatchUp();
// Returns once no block is being filled by the audio thread.
void waitForFillToEnd();

// Offline rendering (renderer, benchmarks, tests): resets the song and the voices and
// allocates the ring as startPlayback does, without a device or a thread. Then each
// renderNextBlock fills one block and returns its blockFrames 16-bit stereo frames.
// stopPlayback releases it.
bool startOfflinePlayback(Module* module);
const int16_t* renderNextBlock();
