// win32_time.cpp: the performance counter, Sleep and the virtual clock.
// Depends on kernel32 (QueryPerformanceCounter, QueryPerformanceFrequency, Sleep).
#include "platform/platform.h"

#include <windows.h>

#include <atomic>
#include <cmath>

namespace {
std::atomic<bool> virtualClockOn{false}; // counter follows virtualSeconds instead of the system
std::atomic<double> virtualSeconds{0.0}; // the moment set by platformSetVirtualTime
}

int64_t platformCounterFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

int64_t platformCounter()
{
    if (virtualClockOn.load())
        return static_cast<int64_t>(std::llround(virtualSeconds.load() *
                                                 static_cast<double>(platformCounterFrequency())));
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

void platformSleep(int milliseconds)
{
    Sleep(milliseconds > 0 ? static_cast<DWORD>(milliseconds) : 0);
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
