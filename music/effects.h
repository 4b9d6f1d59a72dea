// effects.h: the per-track rules applied each tick: instrument reset, volume column,
// pattern effects, vibrato and tone portamento. Depends on: module.h.
#pragma once
#include "music/module.h"

void resetChannel(MusicChannel* channel, const Sample* sample);
void volumeColumnRow(MusicChannel* channel, uint8_t volume);
void volumeColumnTick(MusicChannel* channel, uint8_t volume);
// The cell's effect at tick 0 (the pattern break changes the module's pending move).
void effectRow(Module* module, MusicChannel* channel, const PatternNote& cell);
// The cell's effect at ticks 1 .. speed - 1.
void effectTick(Module* module, MusicChannel* channel, const PatternNote& cell);
void applyVibrato(MusicChannel* channel);
void advanceVibrato(MusicChannel* channel);
void tonePortamento(MusicChannel* channel);
