// sdl_time.cpp: the high-resolution counter and sleep; the counter follows the virtual
// clock while it is on.
#include "platform/platform.h"
#include "platform/virtual_clock.h"

#include <SDL.h>

int64_t platformCounterFrequency()
{
    return static_cast<int64_t>(SDL_GetPerformanceFrequency());
}

int64_t platformCounter()
{
    if (platformVirtualClockEnabled())
        return virtualCounter(platformCounterFrequency());
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

void platformSleep(int milliseconds)
{
    SDL_Delay(milliseconds > 0 ? static_cast<Uint32>(milliseconds) : 0);
}
