// module.cpp: the player's shared tables and empty records.
#include "music/module.h"

MusicChannel musicChannels[musicChannelCount];
MixChannel mixChannels[mixChannelCount];
Sample emptySample;
Instrument emptyInstrument;
Module* playingModule = nullptr;
