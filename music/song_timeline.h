// song_timeline.h: when a listener hears a given song position, found by rendering the song
// offline (much faster than real time). The capture mode sizes its pass with it, and the
// scene pictures of the documentation are taken at the moments it gives.
#pragma once
#include "music/module.h"

#include <cstdint>

// Seconds after the music start at which the device starts playing the block whose record
// first shows (order, row) for the occurrence-th time (1 = the first), that is, the moment
// the show follows that position; -1 when it does not come within maxSeconds. Resets the
// song's playback state: call it before the song plays.
double secondsUntilHeard(Module* module, int32_t order, int32_t row, int32_t occurrence, double maxSeconds);
