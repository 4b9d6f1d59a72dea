// voice.h: writes a track's changes of this tick into its voice, moving a new note to
// the twin voice while the old one still sounds.
#pragma once
#include "music/module.h"

void updateVoice(MusicChannel* channel, Sample* sample, const Module* module);
