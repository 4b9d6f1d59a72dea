// tick_trace.h: what the player does in every tick, track by track: the rate each voice
// is mixed at, its level and panning, and where it is in its sample. For people studying
// a module (xmrender --trace) and for the player's tick-by-tick tests.
#pragma once
#include "music/player.h"

#include <cstdint>
#include <cstdio>

namespace kelpplay {

// One track's voice as a tick left it, before the tick is mixed.
struct TrackView {
    int32_t instrument; // 1-based, as in the file
    int32_t sample;     // 1-based slot in the instrument; 0 when the voice's sample is not there
    double frequency;   // Hz mixed in the tick: vibrato, arpeggio and portamento included
    double volume;      // 0..64: note volume with tremolo and tremor, envelope, fade-out, global
    int32_t panning;    // 0..255 with the envelope, before the pan law
    int32_t position;   // sample frame at the tick's start
};

// False when the track's voice plays nothing (a voice at volume 0 still plays).
bool viewTrack(const Player& player, int channel, TrackView* view);

// Plays frames output frames of the module (reset for play here) on the player through the
// block fill; after each tick that starts within them, before it is mixed, calls observe
// with the tick's number within its row.
void observeTicks(Player& player, Module* module, int64_t frames,
                  void (*observe)(const Player& player, int32_t tick, void* context), void* context);

// The trace: two comment lines (#), then for each tick and each playing track
// "order row tick channel instrument sample frequency volume pan position".
// False (errno set) when a write failed.
bool writeTickTrace(Player& player, Module* module, int64_t frames, const char* songName, std::FILE* out);

} // namespace kelpplay
