// wave_device.cpp: the wave-out device: one of the rows of waveDevices plays one 16-bit
// stereo buffer in a loop. The first row that opens is the device until it is closed.
#include "platform/platform.h"
#include "platform/wave_device_backend.h"

#include <mutex>

namespace {
// Tried in this order; the null clock always opens.
const WaveDeviceDriver* const waveDevices[] = {&captureDevice, &soundCardDevice, &nullClockDevice};

// Device state: changed by the main thread, the position read by the audio thread.
const WaveDeviceDriver* device = nullptr; // the open row, null when closed
bool playing = false;                     // a buffer is looping
std::mutex deviceMutex;                   // the audio thread and the main thread both use the device

void stopPlaying()
{
    if (playing)
        device->stop();
    playing = false;
}
} // namespace

bool waveDeviceOpen(int32_t sampleRate)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (device || sampleRate <= 0)
        return false;
    for (const WaveDeviceDriver* row : waveDevices) {
        if (row->open(sampleRate)) {
            device = row;
            return true;
        }
    }
    return false;
}

void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (!device)
        return;
    stopPlaying();
    if (!ring || byteCount <= 0)
        return;
    device->start(ring, byteCount);
    playing = true;
}

int64_t waveDevicePosition()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    return playing ? device->position() : 0;
}

void waveDeviceReset()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (device)
        stopPlaying();
}

void waveDeviceClose()
{
    std::lock_guard<std::mutex> lock(deviceMutex);
    if (!device)
        return;
    stopPlaying();
    device->close();
    device = nullptr;
}
