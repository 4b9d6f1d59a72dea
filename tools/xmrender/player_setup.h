// player_setup.h: the player set up as xmrender's options ask (rules, rate, mix, channels,
// loops), moved to the start, and the length of the render worked out before it begins.
#pragma once
#include "render_options.h"

#include <kelpplay.h>

#include <cstdint>

struct RenderPlan {
    int64_t start;  // the frame the render starts at, counted from the song's start
    int64_t frames; // the frames it writes
};

// The settings that do not move the song (--profile and --rate, which --info needs too); 0,
// or the exit code after a one-line error.
int applyPlaybackSettings(kp_player* player, const RenderOptions& options);
// The mix, the channels heard, the loops and the start; the player waits at the start with
// the plan. 0, or the exit code after a one-line error (2 for an option this song cannot take).
int planRender(kp_player* player, const RenderOptions& options, RenderPlan* plan);
