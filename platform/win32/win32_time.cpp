// win32_time.cpp: the performance counter and Sleep; the counter follows the virtual clock
// while it is on.
#include "platform/platform.h"
#include "platform/virtual_clock.h"

#include <windows.h>

int64_t platformCounterFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

int64_t platformCounter()
{
    if (platformVirtualClockEnabled())
        return virtualCounter(platformCounterFrequency());
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

void platformSleep(int milliseconds)
{
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
}
