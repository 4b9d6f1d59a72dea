// song_timeline.h: when a listener hears a given song position, read off the song's timeline
// (music/song_length.h) as the output ring's blocks show it. The capture mode sizes its pass
// with it, and the scene pictures of the documentation are taken at the moments it gives.
#pragma once
#include "music/module.h"

#include <cstdint>

namespace kelpplay {

// Seconds after the music start at which the device starts playing the block whose record
// first shows (order, row) for the occurrence-th time (1 = the first), that is, the moment
// the show follows that position; -1 when it does not come within maxSeconds. A block's
// record shows the row playing at its end, so a row that starts and ends inside one block
// is never shown, and a row played again right after itself is one showing. Occurrences
// past the song's end come from the timeline played on. The ring's blocks are those of
// output rate `rate`.
double secondsUntilHeard(const Module* module, int32_t rate, int32_t order, int32_t row, int32_t occurrence,
                         double maxSeconds);

} // namespace kelpplay
