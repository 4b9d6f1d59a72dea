// kelpplay_player.h: what a kp_player of the C interface (include/kelpplay.h) is: a player,
// its song and the render that hands the song out, and the little the interface keeps
// besides.
#pragma once
#include "kelpplay.h"
#include "music/frame_render.h"
#include "music/player.h"

struct kp_player {
    kelpplay::Player player;
    kelpplay::Module* module = nullptr;
    kelpplay::FrameRender render;
    int profile = KP_PROFILE_FT2;
    char title[21] = {}; // the module's, without trailing spaces
    char tracker[21] = {};
    kp_tick_callback tickCallback = nullptr;
    void* tickUser = nullptr;
};

namespace kelpplay {

// Plays the song again from its start to the moment the render was at, at the player's
// current rate (the frame scaled from oldRate); KP_OK or KP_ERROR_NO_MEMORY.
int replayAtRate(kp_player* player, int32_t oldRate);

} // namespace kelpplay
