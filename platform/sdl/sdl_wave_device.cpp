// sdl_wave_device.cpp: the sound card row of the wave devices: an SDL audio callback that
// copies from the looping buffer at the play cursor and counts the bytes it handed over.
// The play position it reports is the one being heard: on the clock, behind the bytes handed
// over by what the sound system holds (platform/sdl/heard_clock.h).
#include "platform/sdl/heard_clock.h"
#include "platform/wave_device_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// What the device asks PulseAudio to hold. SDL on its own asks for one callback buffer
// (11.6 ms), which the server drains before it asks for the next: any delay of SDL's audio
// thread or of the server beyond that is a skip, dozens a minute on a busy machine; 60 ms
// still skipped under load, 200 ms hardly did (tests/live_sound/run.sh). The show answers no
// input with its sound, so a longer buffer costs nothing once the heard position allows for it.
constexpr int serverLatencyMs = 200;
// SDL's callback buffer stays small: a larger one (2048 frames) skipped as often as 60 ms of
// server buffer and lost more of the song's place at each skip.
constexpr int32_t callbackFrames = 512;

// Card state: written by the main thread with the SDL device locked, read by the callback.
SDL_AudioDeviceID audioDevice = 0;        // open SDL device, 0 when none
const unsigned char* ringBytes = nullptr; // the looping buffer, null when not playing
int32_t ringSize = 0;                     // its length in bytes
int32_t frameRate = 0;                    // the card's frames per second
int32_t latencyFrames = 0;                // what the sound system holds at most before it is heard
HeardClock heardClock;                    // the callback's: when what it handed over is heard

// Written by the callback (the start by the main thread), read by any thread.
std::atomic<int64_t> handedBytes{0}; // bytes handed to the sound card since play began
std::atomic<int64_t> playStart{0};   // counter value when play began
std::atomic<int64_t> heardStart{0};  // clock frames after playStart at which the ring's start is heard
std::atomic<int64_t> heardBytes{0};  // the heard position last reported, never going back

// Frames of the card between two counter values.
int64_t framesBetween(int64_t fromCount, int64_t toCount)
{
    const int64_t frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    const int64_t counts = toCount - fromCount;
    return counts / frequency * frameRate + counts % frequency * frameRate / frequency;
}

int64_t counterNow()
{
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

void audioCallback(void*, Uint8* stream, int length)
{
    if (!ringBytes || ringSize <= 0) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    const int64_t handed = handedBytes.load(std::memory_order_relaxed);
    int32_t cursor = static_cast<int32_t>(handed % ringSize);
    int written = 0;
    while (written < length) {
        int chunk = std::min(length - written, ringSize - cursor);
        std::memcpy(stream + written, ringBytes + cursor, static_cast<size_t>(chunk));
        written += chunk;
        cursor = (cursor + chunk) % ringSize;
    }
    const int64_t clockFrames = framesBetween(playStart.load(std::memory_order_relaxed), counterNow());
    heardStart.store(heardStartAfterHandOver(heardClock, (handed + length) / ringBytesPerFrame, clockFrames),
                     std::memory_order_relaxed);
    handedBytes.store(handed + length, std::memory_order_release);
}

// Hands the callback a new ring (or none) with the play count back at 0.
void setRing(const unsigned char* bytes, int32_t size)
{
    SDL_LockAudioDevice(audioDevice);
    ringBytes = bytes;
    ringSize = size;
    heardClock = heardClockFor(frameRate, latencyFrames);
    playStart.store(counterNow());
    heardStart.store(latencyFrames);
    handedBytes.store(0);
    heardBytes.store(0);
    SDL_UnlockAudioDevice(audioDevice);
}

// The latency PulseAudio is asked for: the user's own PULSE_LATENCY_MSEC, else ours.
int pulseLatencyMs()
{
    setenv("PULSE_LATENCY_MSEC", std::to_string(serverLatencyMs).c_str(), 0);
    const int asked = std::atoi(std::getenv("PULSE_LATENCY_MSEC"));
    return asked > 0 ? asked : serverLatencyMs;
}

bool openSoundCard(int32_t sampleRate)
{
    const int pulseMs = pulseLatencyMs();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = callbackFrames;
    wanted.callback = audioCallback;
    SDL_AudioSpec obtained{};
    audioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (audioDevice == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    frameRate = obtained.freq;
    // Other drivers hold about one callback's buffer.
    const char* driver = SDL_GetCurrentAudioDriver();
    latencyFrames =
        driver && std::strcmp(driver, "pulseaudio") == 0 ? frameRate * pulseMs / 1000 : obtained.samples;
    return true;
}

void playSoundCardLooping(const int16_t* ring, int32_t byteCount)
{
    setRing(reinterpret_cast<const unsigned char*>(ring), byteCount);
    SDL_PauseAudioDevice(audioDevice, 0);
}

// The heard position on the clock, never past what was handed over and never back.
int64_t soundCardPosition()
{
    const int64_t handed = handedBytes.load(std::memory_order_acquire);
    if (handed == 0)
        return 0;
    const int64_t heardFrames = framesBetween(playStart.load(), counterNow()) - heardStart.load();
    const int64_t heard = std::clamp<int64_t>(heardFrames * ringBytesPerFrame, 0, handed);
    int64_t reported = heardBytes.load();
    while (heard > reported && !heardBytes.compare_exchange_weak(reported, heard)) {
    }
    return std::max(heard, reported);
}

void stopSoundCard()
{
    SDL_PauseAudioDevice(audioDevice, 1);
    setRing(nullptr, 0);
}

void closeSoundCard()
{
    SDL_CloseAudioDevice(audioDevice);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioDevice = 0;
}
} // namespace

const WaveDeviceDriver soundCardDevice = {"SDL audio",       openSoundCard, playSoundCardLooping,
                                          soundCardPosition, stopSoundCard, closeSoundCard};

const char* soundCardFailure()
{
    return SDL_GetError();
}
