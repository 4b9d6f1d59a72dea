// tick_trace.h: what the player does in every tick, channel by channel: the rate each voice
// is mixed at, its level and panning, and where it is in its sample (xmrender --trace).
#pragma once
#include "player_setup.h"

#include <kelpplay.h>

#include <cstdio>

// Two comment lines (#) naming the song, the profile and the length, then for each tick that
// starts within the plan's frames and each playing channel:
// "order row tick channel instrument sample frequency volume pan position".
// False (errno set) when a write failed.
bool writeTickTrace(kp_player* player, const RenderPlan& plan, const char* songName, const char* profile,
                    std::FILE* out);
