// song_length.h: how long a song plays before it comes back to a row it has already
// played (after its jumps, breaks and loops), found by running the sequencer alone.
#pragma once
#include "music/module.h"

#include <cstdint>

// Output frames from the start until the song first returns to a row it has played, at
// most maxFrames. Rows that a pattern loop plays again are new each time round. Resets the
// song's playback state: call it before the song plays.
int64_t songLengthFrames(Module* module, int64_t maxFrames);
