// pitch.h: note to period and period to playback step.
#pragma once
#include "music/module.h"

namespace kelpplay {

// Linear-table period of a 0-based real note with the sample's finetune.
int32_t linearNotePeriod(uint8_t realNote, int8_t finetune);
// Amiga-table period of a 0-based real note (C-4 with finetune 0 is 1712): the format's
// period table of 8 steps a semitone, interpolated for the finetune's finer steps.
int32_t amigaNotePeriod(int32_t realNote, int8_t finetune);
// The period of a note in the module's table.
int32_t notePeriod(bool linear, uint8_t realNote, int8_t finetune);
// The 0-based note whose period (with finetune) lies nearest to period; halfway between two,
// the higher note, or the lower with halfwayDown.
int32_t nearestNote(bool linear, int32_t period, int8_t finetune, bool halfwayDown = false);
// Frequency in Hz of period + offset, bounded to 100 .. 256 x rate - 1. The Amiga table's
// C-4 (1712) plays at 8362 Hz, or at 8363 with amigaC4At8363. With sixteenBitPeriods a linear
// period is read as FT2 does, 16 bits with its octave wrapping around, and has no lower bound.
int32_t periodToFrequency(int32_t period, int32_t offset, bool linear, int32_t rate,
                          bool amigaC4At8363 = false, bool sixteenBitPeriods = false);
// Sets the voice's step and stepFraction for frequency at the output rate.
void setVoiceStep(MixChannel* voice, int32_t frequency, int32_t rate);

} // namespace kelpplay
