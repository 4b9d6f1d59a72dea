// sequencer.h: walks the song tick by tick: tick length from the BPM, rows, orders,
// pattern breaks and the wrap to the restart position.
#pragma once
#include "music/player.h"

namespace kelpplay {

// Stores the playing song's bpm and computes its samplesPerTick at the player's output rate
// (BPM below 1 counts as 1).
void setTempo(Player& player, int32_t bpm);
// One tick of the playing song: the row work at tick 0, the tick work otherwise. The
// module's tickHandler.
void sequencerTick(Player& player);
void processRow(Player& player);
void processTick(Player& player);

} // namespace kelpplay
