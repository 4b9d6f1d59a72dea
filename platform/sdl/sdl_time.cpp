// sdl_time.cpp: the high-resolution counter, sleep and the virtual clock.
// Depends on SDL2's performance counter and SDL_Delay.
#include "platform/platform.h"

#include <SDL.h>

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> virtualClockOn{false}; // counter follows virtualSeconds instead of SDL
std::atomic<double> virtualSeconds{0.0}; // the moment set by platformSetVirtualTime
}

int64_t platformCounterFrequency()
{
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

int64_t platformCounter()
{
    if (virtualClockOn.load())
        return static_cast<int64_t>(std::llround(virtualSeconds.load() *
                                                 static_cast<double>(platformCounterFrequency())));
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

void platformSleep(int milliseconds)
{
    SDL_Delay(milliseconds > 0 ? static_cast<Uint32>(milliseconds) : 0);
}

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
