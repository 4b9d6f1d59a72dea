// Tests of the capture device (platform/capture_device.cpp): what it played reaches the
// capture in order, across the ring's end, once, and only when the capture asks for it.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void collect(const int16_t* frames, int32_t frameCount, void* context)
{
    auto* taken = static_cast<std::vector<int16_t>*>(context);
    taken->insert(taken->end(), frames, frames + frameCount * 2);
}

TEST(WaveCapture, HandsOverEveryPlayedFrameInOrderAcrossTheRingsEnd)
{
    const int32_t rate = 100; // frames per second, so one frame is 10 ms
    std::vector<int16_t> ring(2 * 8);
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = static_cast<int16_t>(i);
    std::vector<int16_t> taken;
    platformUseVirtualClock(true);
    platformSetVirtualTime(5.0);
    ASSERT_TRUE(waveDeviceOpen(rate));
    waveDevicePlayLooping(ring.data(), static_cast<int32_t>(ring.size() * 2));

    EXPECT_EQ(waveDeviceTakePlayed(5.03, collect, &taken), 3);
    platformSetVirtualTime(5.03);
    EXPECT_EQ(waveDevicePosition(), 3 * 4);
    // The player refills the played part of the ring; the capture keeps what was played.
    ring[0] = ring[1] = 999;
    // 11 frames: past the end of the 8-frame ring. Asking the position takes nothing.
    platformSetVirtualTime(5.11);
    EXPECT_EQ(waveDevicePosition(), 11 * 4);
    EXPECT_EQ(waveDeviceTakePlayed(5.11, collect, &taken), 8);
    EXPECT_EQ(waveDeviceTakePlayed(5.11, collect, &taken), 0) << "asking again hands over nothing twice";

    std::vector<int16_t> expected;
    for (int frame = 0; frame < 11; ++frame) {
        int slot = frame % 8;
        bool refilled = frame >= 8 && slot == 0;
        expected.push_back(refilled ? 999 : static_cast<int16_t>(slot * 2));
        expected.push_back(refilled ? 999 : static_cast<int16_t>(slot * 2 + 1));
    }
    EXPECT_EQ(taken, expected);

    waveDeviceClose();
    EXPECT_EQ(waveDeviceTakePlayed(6.0, collect, &taken), 0) << "a closed device has played nothing more";
    platformUseVirtualClock(false);
    platformSetVirtualTime(0.0);
}

} // namespace
