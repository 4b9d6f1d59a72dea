// web_time.cpp: the counter from the browser's clock (performance.now, in microseconds);
// it follows the virtual clock while that is on.
#include "platform/platform.h"
#include "platform/virtual_clock.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace {
constexpr int64_t countsPerSecond = 1000000;
}

int64_t platformCounterFrequency()
{
    return countsPerSecond;
}

int64_t platformCounter()
{
    if (platformVirtualClockEnabled())
        return virtualCounter(countsPerSecond);
    return std::llround(emscripten_get_now() * 1000.0);
}

// The page's one thread must not block for long; nothing on the web waits here in a loop.
void platformSleep(int milliseconds)
{
    const double until = emscripten_get_now() + milliseconds;
    while (emscripten_get_now() < until) {
    }
}
