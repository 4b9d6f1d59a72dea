// mixer.h: the block fill and the voice mixer.
#pragma once
#include "music/player.h"

namespace kelpplay {

// Sets the player's voiceGainUnits and voiceGainUnit for the profile the song plays with.
void setVoiceGainUnits(Player& player, const PlaybackProfile& profile);

// Adds the player's 64 voices into frameCount float stereo frames at output.
void mixVoices(Player& player, float* output, int32_t frameCount);
// Fills block writeBlock for the player's playingModule and advances writeBlock. Where the
// player's tickHooks end the song, the rest of the block is silent and songEndFrame says
// where it ended.
void fillBlock(Player& player);

} // namespace kelpplay
