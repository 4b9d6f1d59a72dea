// heard_clock.h: when the sound handed to a callback device is heard. The sound system holds
// what the callback hands it for up to its full buffer (latencyFrames) before it is heard, and
// asks for more in bursts, so the frames handed over run ahead of the clock by an amount that
// rises and falls. At the top of each burst the buffer is full: the most the hand-overs have
// run ahead within the last second, less the full buffer, places the heard sound on the
// clock. A loss (the system ran dry and plays on later) moves it within that second.
#pragma once
#include <cstdint>

struct HeardClock {
    static constexpr int windowSlots = 8;
    int32_t slotFrames = 0;             // clock frames a slot of the window covers
    int32_t latencyFrames = 0;          // what the sound system holds when its buffer is full
    int64_t slotLead[windowSlots] = {}; // the most the hand-overs ran ahead in each slot
    int64_t slotTime[windowSlots] = {}; // which slot of the clock each holds, -1 when none
};

// A clock for a card of rate frames per second whose sound system holds up to latencyFrames.
HeardClock heardClockFor(int32_t rate, int32_t latencyFrames);
// After a hand-over that brought the frames handed over to handedFrames at clockFrames (both
// since the ring started playing): the clock frame at which the ring's start is heard.
int64_t heardStartAfterHandOver(HeardClock& clock, int64_t handedFrames, int64_t clockFrames);
