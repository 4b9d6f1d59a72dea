// Tests of the SDL sound card's latency and heard position (platform/sdl/sdl_wave_device.cpp),
// on SDL's dummy driver: what PulseAudio is asked to hold, and a position that never goes back.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int32_t rate = 44100;

struct SoundCardGuard {
    SoundCardGuard() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    ~SoundCardGuard()
    {
        waveDeviceClose();
        unsetenv("PULSE_LATENCY_MSEC");
    }
};

std::string pulseLatencyAfterOpen()
{
    EXPECT_TRUE(waveDeviceOpen(rate));
    waveDeviceClose();
    const char* latency = std::getenv("PULSE_LATENCY_MSEC");
    return latency ? latency : "";
}
} // namespace

TEST(SdlWaveDevice, AsksPulseAudioForABufferUnlessTheUserDid)
{
    SoundCardGuard guard;
    unsetenv("PULSE_LATENCY_MSEC");
    EXPECT_EQ(pulseLatencyAfterOpen(), "200");
    setenv("PULSE_LATENCY_MSEC", "250", 1);
    EXPECT_EQ(pulseLatencyAfterOpen(), "250");
}

TEST(SdlWaveDevice, HeardPositionMovesOnInWholeFramesAndNeverBack)
{
    SoundCardGuard guard;
    std::vector<int16_t> ring(4096 * 2, 100);
    ASSERT_TRUE(waveDeviceOpen(rate));
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * 2));
    int64_t last = 0;
    for (int i = 0; i < 4000 && last < 3 * 4096 * 4; ++i) {
        const int64_t position = waveDevicePosition();
        ASSERT_GE(position, last) << "look " << i;
        ASSERT_EQ(position % 4, 0);
        last = position;
        platformSleep(1);
    }
    EXPECT_GE(last, 3 * 4096 * 4) << "the position must keep going round the ring";
}
