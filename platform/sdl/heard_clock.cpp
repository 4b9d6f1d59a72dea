// heard_clock.cpp: the window is eight slots of an eighth of a second, each with the most the
// hand-overs ran ahead in it; slots older than the window no longer count.
#include "platform/sdl/heard_clock.h"

#include <algorithm>

HeardClock heardClockFor(int32_t rate, int32_t latencyFrames)
{
    HeardClock clock;
    clock.slotFrames = std::max(rate / HeardClock::windowSlots, 1);
    clock.latencyFrames = latencyFrames;
    std::fill(clock.slotTime, clock.slotTime + HeardClock::windowSlots, -1);
    return clock;
}

int64_t heardStartAfterHandOver(HeardClock& clock, int64_t handedFrames, int64_t clockFrames)
{
    const int64_t lead = handedFrames - clockFrames;
    const int64_t now = std::max<int64_t>(clockFrames, 0) / clock.slotFrames;
    const int slot = static_cast<int>(now % HeardClock::windowSlots);
    if (clock.slotTime[slot] != now) {
        clock.slotTime[slot] = now;
        clock.slotLead[slot] = lead;
    }
    clock.slotLead[slot] = std::max(clock.slotLead[slot], lead);
    int64_t mostAhead = lead;
    for (int i = 0; i < HeardClock::windowSlots; ++i)
        if (clock.slotTime[i] > now - HeardClock::windowSlots)
            mostAhead = std::max(mostAhead, clock.slotLead[i]);
    return clock.latencyFrames - mostAhead;
}
