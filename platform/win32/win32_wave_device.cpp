// win32_wave_device.cpp: the wave-out device, one 16-bit stereo buffer played in a loop.
// Three backings: winmm's wave mapper with one looping WAVEHDR (the sound card), a null
// device whose cursor follows the counter clock (no sound card), and, under the virtual
// clock, a cursor that follows the virtual time with no device at all.
// Depends on winmm (waveOut*) and the platform clock (win32_time.cpp).
#include "platform/looping_ring.h"
#include "platform/platform.h"
#include "platform/win32/win32_byte_count.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <mutex>

namespace {
enum class Backing { closed, waveOut, nullClock, virtualClock };

// Device state: changed by the main thread, the cursor read by the audio thread.
Backing backing = Backing::closed; // what drives the play cursor
HWAVEOUT waveOut = nullptr;        // open winmm device, null when none
WAVEHDR ringHeader{};              // the one looping header over the ring
int32_t deviceRate = 0;            // frames per second
int32_t ringSize = 0;              // length of the looping buffer in bytes
bool playing = false;              // a buffer is looping
WideByteCount deviceBytes;         // the device's 32-bit byte count, widened
bool nullDeviceAnnounced = false;  // the fallback is reported once per process
std::mutex cursorMutex;            // the audio thread and the main thread both read the cursor

// The device's play position in bytes, widened past its 32-bit counter.
int64_t waveOutBytes()
{
    MMTIME time{};
    time.wType = TIME_BYTES;
    waveOutGetPosition(waveOut, &time, sizeof time);
    uint32_t bytes = time.u.cb;
    if (time.wType == TIME_SAMPLES) // a driver may answer in another unit than asked
        bytes = time.u.sample * ringBytesPerFrame;
    else if (time.wType != TIME_BYTES)
        bytes = deviceBytes.last;
    return deviceBytes.widen(bytes);
}

// Stops the device and takes the looping header back from it.
void releaseHeader()
{
    if (waveOut && ringHeader.lpData) {
        waveOutReset(waveOut);
        waveOutUnprepareHeader(waveOut, &ringHeader, sizeof ringHeader);
    }
    ringHeader = WAVEHDR{};
}

bool openWaveOut(int32_t sampleRate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = ringBytesPerFrame;
    format.nAvgBytesPerSec = static_cast<DWORD>(sampleRate) * ringBytesPerFrame;
    format.cbSize = 0;
    return waveOutOpen(&waveOut, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR;
}
} // namespace

bool waveDeviceOpen(int32_t sampleRate)
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (backing != Backing::closed || sampleRate <= 0)
        return false;
    deviceRate = sampleRate;
    if (platformVirtualClockEnabled()) {
        backing = Backing::virtualClock;
    } else if (openWaveOut(sampleRate)) {
        backing = Backing::waveOut;
    } else {
        waveOut = nullptr;
        if (!nullDeviceAnnounced)
            std::fprintf(stderr, "kelpfinder: no audio device (waveOutOpen failed); playing silently\n");
        nullDeviceAnnounced = true;
        backing = Backing::nullClock;
    }
    return true;
}

void waveDevicePlayLooping(const int16_t* ring, int32_t byteCount)
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (backing == Backing::closed)
        return;
    releaseHeader(); // a new ring replaces the one playing
    ringSize = ring && byteCount > 0 ? byteCount : 0;
    deviceBytes = WideByteCount{};
    startLoopingRing(ring, byteCount, deviceRate);
    playing = ringSize > 0;
    if (backing == Backing::waveOut && playing) {
        ringHeader = WAVEHDR{};
        ringHeader.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(ring));
        ringHeader.dwBufferLength = static_cast<DWORD>(ringSize);
        ringHeader.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        ringHeader.dwLoops = 0xFFFFFFFF; // endless
        waveOutPrepareHeader(waveOut, &ringHeader, sizeof ringHeader);
        waveOutWrite(waveOut, &ringHeader, sizeof ringHeader);
    }
}

int64_t waveDevicePosition()
{
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (!playing)
        return 0;
    switch (backing) {
    case Backing::waveOut:
        return waveOutBytes();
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
    std::lock_guard<std::mutex> lock(cursorMutex);
    releaseHeader();
    stopLoopingRing();
    ringSize = 0;
    playing = false;
}

void waveDeviceClose()
{
    waveDeviceReset();
    std::lock_guard<std::mutex> lock(cursorMutex);
    if (waveOut)
        waveOutClose(waveOut);
    waveOut = nullptr;
    backing = Backing::closed;
}
