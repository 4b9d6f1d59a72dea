// win32_wave_device.cpp: the sound card row of the wave devices: winmm's wave mapper
// playing one looping WAVEHDR over the ring.
#include "platform/wave_device_backend.h"
#include "platform/win32/win32_byte_count.h"

#include <windows.h>
#include <mmsystem.h>

namespace {
// Card state: changed by the main thread, the position read by the audio thread, both under
// the wave device's lock.
HWAVEOUT waveOut = nullptr; // open winmm device, null when none
WAVEHDR ringHeader{};       // the one looping header over the ring
WideByteCount deviceBytes;  // the device's 32-bit byte count, widened

// Stops the device and takes the looping header back from it.
void releaseHeader()
{
    if (waveOut && ringHeader.lpData) {
        waveOutReset(waveOut);
        waveOutUnprepareHeader(waveOut, &ringHeader, sizeof ringHeader);
    }
    ringHeader = WAVEHDR{};
}

bool openSoundCard(int32_t sampleRate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = ringBytesPerFrame;
    format.nAvgBytesPerSec = static_cast<DWORD>(sampleRate) * ringBytesPerFrame;
    format.cbSize = 0;
    if (waveOutOpen(&waveOut, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) == MMSYSERR_NOERROR)
        return true;
    waveOut = nullptr;
    return false;
}

void playSoundCardLooping(const int16_t* ring, int32_t byteCount)
{
    releaseHeader(); // a new ring replaces the one playing
    deviceBytes = WideByteCount{};
    ringHeader.lpData = reinterpret_cast<LPSTR>(const_cast<int16_t*>(ring));
    ringHeader.dwBufferLength = static_cast<DWORD>(byteCount);
    ringHeader.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
    ringHeader.dwLoops = 0xFFFFFFFF; // endless
    waveOutPrepareHeader(waveOut, &ringHeader, sizeof ringHeader);
    waveOutWrite(waveOut, &ringHeader, sizeof ringHeader);
}

// The device's play position in bytes, widened past its 32-bit counter.
int64_t soundCardPosition()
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

void stopSoundCard()
{
    releaseHeader();
}

void closeSoundCard()
{
    waveOutClose(waveOut);
    waveOut = nullptr;
}
} // namespace

const WaveDeviceDriver soundCardDevice = {"winmm",           openSoundCard, playSoundCardLooping,
                                          soundCardPosition, stopSoundCard, closeSoundCard};

const char* soundCardFailure()
{
    return "waveOutOpen failed";
}
