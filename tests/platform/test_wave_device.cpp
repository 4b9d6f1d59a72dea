// Tests of the wave-out device (platform/wave_device.cpp over the SDL sound card of
// platform/sdl/sdl_wave_device.cpp): the virtual-clock cursor, the SDL device (the dummy
// driver under ctest) and the null fallback.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int32_t rate = 44100;

struct DeviceGuard {
    ~DeviceGuard()
    {
        waveDeviceClose();
        platformUseVirtualClock(false);
        platformSetVirtualTime(0.0);
    }
};

// Waits (up to a generous limit) until the cursor passes bytes; false if it never does.
bool waitForPosition(int64_t bytes)
{
    for (int i = 0; i < 10000 && waveDevicePosition() <= bytes; ++i)
        platformSleep(1);
    return waveDevicePosition() > bytes;
}

int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST(WaveDevice, VirtualCursorCountsWholeFramesSincePlayStarted)
{
    DeviceGuard guard;
    std::vector<int16_t> ring(88400 * 2);
    platformUseVirtualClock(true);
    platformSetVirtualTime(10.0);
    ASSERT_TRUE(waveDeviceOpen(rate));
    EXPECT_EQ(waveDevicePosition(), 0) << "nothing plays before the buffer is given";
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * 2));
    struct Case {
        double secondsAfterStart;
        int64_t bytes;
    };
    const Case cases[] = {
        {0.0, 0},
        {-1.0, 0},       // before the start: still 0
        {1.0 / rate, 4}, // exactly one frame
        {1.5 / rate, 4}, // part of a frame does not count
        {0.02, 882 * 4},
        {2.0, 88200 * 4},                    // one lap and more: the cursor does not wrap
        {100000.0, int64_t{4410000000} * 4}, // beyond 32 bits
    };
    for (const Case& c : cases) {
        platformSetVirtualTime(10.0 + c.secondsAfterStart);
        EXPECT_EQ(waveDevicePosition(), c.bytes) << c.secondsAfterStart << " s";
    }
    waveDeviceReset();
    EXPECT_EQ(waveDevicePosition(), 0);
}

TEST(WaveDevice, OpenTwiceOrAtABadRateFails)
{
    DeviceGuard guard;
    platformUseVirtualClock(true);
    EXPECT_FALSE(waveDeviceOpen(0));
    ASSERT_TRUE(waveDeviceOpen(rate));
    EXPECT_FALSE(waveDeviceOpen(rate));
    waveDeviceClose();
    EXPECT_TRUE(waveDeviceOpen(rate)) << "a closed device opens again";
}

TEST(WaveDevice, SoundCardCursorLoopsPastTheEndOfTheRing)
{
    DeviceGuard guard;
    setenv("SDL_AUDIODRIVER", "dummy", 1); // SDL's own silent card, present everywhere
    std::vector<int16_t> ring(1024 * 2, 1000);
    ASSERT_TRUE(waveDeviceOpen(rate));
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * 2));
    ASSERT_TRUE(waitForPosition(int64_t{3} * 4096)) << "the cursor must keep going round the ring";
    waveDeviceReset();
    EXPECT_EQ(waveDevicePosition(), 0);
    waveDeviceClose();
    EXPECT_EQ(waveDevicePosition(), 0);
}

// SDL's disk driver writes what the callback hands it to a file: the sound card's view.
TEST(WaveDevice, SoundCardHearsTheRingFromItsStartLapAfterLap)
{
    DeviceGuard guard;
    const std::string file = std::string(KELP_BINARY_DIR) + "/wave_device_disk_audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // no need to wait in real time
    std::vector<int16_t> ring(1000 * 2);  // not a multiple of the callback's buffer
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int16_t>(i * 7 - 5000);
    const int32_t ringBytes = static_cast<int32_t>(ring.size() * 2);
    bool opened = waveDeviceOpen(rate);
    if (opened) {
        waveDevicePlayLooping(ring.data(), ringBytes);
        waitForPosition(int64_t{3} * ringBytes);
        waveDeviceClose();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(opened);

    std::vector<int16_t> heard;
    if (FILE* in = std::fopen(file.c_str(), "rb")) {
        int16_t sample;
        while (std::fread(&sample, sizeof sample, 1, in) == 1)
            heard.push_back(sample);
        std::fclose(in);
    }
    std::remove(file.c_str());
    // The card hears silence while the device is open but not playing; the ring has no 0.
    size_t first = 0, end = heard.size();
    while (first < end && heard[first] == 0)
        ++first;
    while (end > first && heard[end - 1] == 0)
        --end;
    ASSERT_GT(end - first, ring.size() * 3);
    for (size_t i = first; i < end; ++i)
        ASSERT_EQ(heard[i], ring[(i - first) % ring.size()]) << "sample " << i - first;
}

TEST(WaveDevice, WithoutASoundCardTheNullDeviceFollowsTheClockAndSaysSoOnce)
{
    DeviceGuard guard;
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<int16_t> ring(88400 * 2);

    testing::internal::CaptureStderr();
    bool firstOpen = waveDeviceOpen(rate);
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * 2));
    bool moved = waitForPosition(4 * 441);
    waveDeviceClose();
    bool secondOpen = waveDeviceOpen(rate);
    waveDeviceClose();
    std::string said = testing::internal::GetCapturedStderr();

    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(firstOpen);
    EXPECT_TRUE(secondOpen);
    EXPECT_TRUE(moved) << "the null device's cursor follows the clock";
    EXPECT_EQ(countOf(said, "no audio device"), 1) << said;
}
