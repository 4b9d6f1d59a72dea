// Tests of the counter and the virtual clock (platform/sdl/sdl_time.cpp).
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {
struct VirtualClockGuard {
    ~VirtualClockGuard()
    {
        platformUseVirtualClock(false);
        platformSetVirtualTime(0.0);
    }
};
} // namespace

TEST(PlatformTime, RealCounterNeverRunsBackwards)
{
    ASSERT_GT(platformCounterFrequency(), 0);
    int64_t previous = platformCounter();
    for (int i = 0; i < 1000; ++i) {
        int64_t now = platformCounter();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(PlatformTime, VirtualClockDrivesTheCounterAtTheRealFrequency)
{
    VirtualClockGuard guard;
    const int64_t frequency = platformCounterFrequency();
    platformUseVirtualClock(true);
    EXPECT_TRUE(platformVirtualClockEnabled());
    struct Case {
        double seconds;
        int64_t counts;
    };
    for (Case c : {Case{0.0, 0}, Case{2.5, frequency * 5 / 2}, Case{1.0 / 60.0, (frequency + 30) / 60},
                   Case{3600.0, frequency * 3600}}) {
        platformSetVirtualTime(c.seconds);
        EXPECT_NEAR(static_cast<double>(platformCounter()), static_cast<double>(c.counts), 1.0)
            << c.seconds << " s";
    }
    platformSetVirtualTime(1.0);
    int64_t a = platformCounter();
    platformSleep(2);
    EXPECT_EQ(platformCounter(), a) << "the virtual clock stands still until it is set";
}

TEST(PlatformTime, TurningTheVirtualClockOffReturnsToRealTime)
{
    VirtualClockGuard guard;
    int64_t before = platformCounter();
    platformUseVirtualClock(true);
    platformSetVirtualTime(0.0);
    platformUseVirtualClock(false);
    EXPECT_FALSE(platformVirtualClockEnabled());
    EXPECT_GE(platformCounter(), before);
}
