// playback.h: live playback on top of the player: the wave device playing the output ring,
// the audio thread that keeps the ring filled, and the queries for the position being
// heard. The player itself (output_ring.h) knows no device and no thread.
#pragma once
#include "music/mixer.h"
#include "music/output_ring.h"

#include <cstdint>

namespace kelpplay {

// How the ring is kept filled while it plays: by an audio thread of its own (the default),
// or by whoever calls pumpPlayback (a browser, which has no threads: its animation frames and
// its audio callback). Chosen before startPlayback.
enum class PlaybackFeed { audioThread, pumped };
void setPlaybackFeed(PlaybackFeed feed);
// Pumped feed: refills every block the device has played since the last look, as the audio
// thread does on each of its wake-ups. Does nothing while stopped or with the thread's feed.
void pumpPlayback();

// Resets the song and the player's voices, opens the device over a pre-filled ring and
// starts the audio thread (with the thread's feed). One player plays live at a time, as there
// is one device: starting another stops the first. False for a null module, without the
// player's file callbacks, or when the device cannot be opened (then nothing stays allocated
// and the player's playingModule is null).
bool startPlayback(Player& player, Module* module);

// Order, row (0..255) and song time of the block being heard; 0 when nothing plays.
int32_t playedOrder(const Player& player);
int32_t playedRow(const Player& player);
int32_t playedTimeMs(const Player& player);

// Returns once every block up to the device's current play position is refilled, filling
// on the caller's thread what the audio thread has not (at once when nothing plays; pumped,
// it refills them itself). For the virtual clock.
void waitForAudioCatchUp();
// Returns once no block is being filled by the audio thread.
void waitForFillToEnd();

} // namespace kelpplay
