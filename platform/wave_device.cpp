// wave_device.cpp: the wave-out device, one 16-bit stereo buffer played in a loop. Three
// backings: the backend's sound card (wave_device_backend.h), a null device whose cursor
// follows the counter clock (no sound card), and, under the virtual clock, a cursor that
// follows the virtual time with no sound card at all.
#include "platform/looping_ring.h"
#include "platform/platform.h"
#include "platform/wave_device_backend.h"

#include <cstdio>
#include <mutex>

namespace {
enum class Backing { closed, soundCard, nullClock, virtualClock };

// Device state: changed by the main thread, the cursor read by the audio thread.
Backing backing = Backing::closed; // what drives the play cursor
int32_t deviceRate = 0;            // frames per second
bool playing = false;              // a buffer is looping
bool nullDeviceAnnounced = false;  // the fallback is reported once per process
std::mutex deviceMutex;            // the audio thread and the main thread both use the device

void stopPlaying()
{
    if (backing == Backing::soundCard)
        stopSoundCard();
    stopLoopingRing();
    playing = false;
}
} // namespace

bool waveDeviceOpen(int32_t sampleRate)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (backing != Backing::closed || sampleRate <= 0)
        return false;
    deviceRate = sampleRate;
    if (platformVirtualClockEnabled()) {
        backing = Backing::virtualClock;
    } else if (openSoundCard(sampleRate)) {
        backing = Backing::soundCard;
    } else {
        if (!nullDeviceAnnounced)
            std::fprintf(stderr, "kelpfinder: no audio device (%s); playing silently\n", soundCardFailure());
        nullDeviceAnnounced = true;
        backing = Backing::nullClock;
    }
    return true;
}

void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (backing == Backing::closed)
        return;
    const int32_t ringSize = ring && byteCount > 0 ? byteCount : 0;
    startLoopingRing(ring, byteCount, deviceRate);
    playing = ringSize > 0;
    if (backing == Backing::soundCard)
        playSoundCardLooping(ring, ringSize);
}

int64_t waveDevicePosition()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (!playing)
        return 0;
    switch (backing) {
    case Backing::soundCard:
        return soundCardPosition();
    case Backing::nullClock:
        return counterClockCursor();
    case Backing::virtualClock:
        return virtualClockCursor();
    case Backing::closed:
        break;
    }
    return 0;
}

void waveDeviceReset()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    stopPlaying();
}

void waveDeviceClose()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    stopPlaying();
    if (backing == Backing::soundCard)
        closeSoundCard();
    backing = Backing::closed;
}
