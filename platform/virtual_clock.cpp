// virtual_clock.cpp: the virtual clock that stands in for the system's counter and for the
// sound card's play cursor, so that a frame can be drawn at an exact moment. The same for
// every backend.
#include "platform/virtual_clock.h"
#include "platform/platform.h"

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> virtualClockOn{false}; // the counter follows virtualSeconds instead of the system
std::atomic<double> virtualSeconds{0.0}; // the moment set by platformSetVirtualTime
} // namespace

void platformUseVirtualClock(bool enabled)
{
    virtualClockOn.store(enabled);
}

void platformSetVirtualTime(double seconds)
{
    virtualSeconds.store(seconds);
}

bool platformVirtualClockEnabled()
{
    return virtualClockOn.load();
}

double platformVirtualTime()
{
    return virtualSeconds.load();
}

int64_t virtualCounter(int64_t frequency)
{
    return static_cast<int64_t>(std::llround(virtualSeconds.load() * static_cast<double>(frequency)));
}
