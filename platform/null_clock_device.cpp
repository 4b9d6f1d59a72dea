// null_clock_device.cpp: the wave device without a sound card: the show runs in time,
// silently, its cursor following the counter clock.
#include "platform/platform.h"
#include "platform/wave_device_backend.h"

#include <cstdio>

namespace {
int32_t frameRate = 0;    // frames per second
int64_t startCounter = 0; // counter at the start
bool announced = false;   // said once per process

bool openNullClock(int32_t sampleRate)
{
    if (!announced)
        std::fprintf(stderr, "kelpfinder: no audio device (%s); playing silently\n", soundCardFailure());
    announced = true;
    frameRate = sampleRate;
    return true;
}

void startNullClock(const int16_t*, int32_t)
{
    startCounter = platformCounter();
}

int64_t nullClockPosition()
{
    const int64_t elapsed = platformCounter() - startCounter;
    const int64_t frequency = platformCounterFrequency();
    if (elapsed <= 0 || frequency <= 0)
        return 0;
    // Whole frames, without overflow for any run time.
    const int64_t frames = elapsed / frequency * frameRate + elapsed % frequency * frameRate / frequency;
    return frames * ringBytesPerFrame;
}

void stopNullClock()
{}
void closeNullClock()
{}
} // namespace

const WaveDeviceDriver nullClockDevice = {"null clock",      openNullClock, startNullClock,
                                          nullClockPosition, stopNullClock, closeNullClock};
