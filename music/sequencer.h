// sequencer.h: walks the song tick by tick: tick length from the BPM, rows, orders,
// pattern breaks and the wrap to the restart position.
#pragma once
#include "music/module.h"

// Stores bpm and computes samplesPerTick at the output rate (BPM below 1 counts as 1).
void setTempo(Module* module, int32_t bpm);
// One tick: the row work at tick 0, the tick work otherwise. The module's tickHandler.
void sequencerTick(Module* module);
void processRow(Module* module);
void processTick(Module* module);
