// pitch.h: note to period and period to playback step. Depends on: module.h.
#pragma once
#include "music/module.h"

// Linear-table period of a 0-based real note with the sample's finetune.
int32_t linearNotePeriod(uint8_t realNote, int8_t finetune);
// Frequency in Hz of period + offset, bounded to 100 .. 256 x rate - 1.
int32_t periodToFrequency(int32_t period, int32_t offset, bool linear, int32_t rate);
// Sets the voice's step and stepFraction for frequency at the output rate.
void setVoiceStep(MixChannel* voice, int32_t frequency, int32_t rate);
