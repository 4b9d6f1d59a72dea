// voice.h: writes a track's changes of this tick into its voice, moving a new note to
// the twin voice while the old one still sounds.
#pragma once
#include "music/player.h"

namespace kelpplay {

void updateVoice(Player& player, MusicChannel* channel, const Sample* sample);

} // namespace kelpplay
