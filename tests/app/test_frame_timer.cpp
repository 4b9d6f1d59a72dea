// Tests of the frame timer (app/frame_timer.cpp) on the virtual clock.
#include "app/frame_timer.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {
struct VirtualClock {
    VirtualClock(double seconds)
    {
        platformUseVirtualClock(true);
        platformSetVirtualTime(seconds);
    }
    ~VirtualClock()
    {
        platformUseVirtualClock(false);
        deleteFrameTimer();
    }
};
} // namespace

TEST(FrameTimer, ElapsedCountsFromCreationAndDeltaFromTheLastUpdate)
{
    VirtualClock clock(100.0);
    createFrameTimer();
    ASSERT_NE(frameTimer, nullptr);
    frameTimer->update();
    EXPECT_FLOAT_EQ(frameTimer->elapsedSeconds, 0.0f);
    EXPECT_FLOAT_EQ(frameTimer->deltaSeconds, 0.0f);
    struct Step {
        double at;
        float elapsed;
        float delta;
    };
    for (Step step : {Step{100.5, 0.5f, 0.5f}, Step{100.75, 0.75f, 0.25f}, Step{103.0, 3.0f, 2.25f}}) {
        platformSetVirtualTime(step.at);
        frameTimer->update();
        EXPECT_FLOAT_EQ(frameTimer->elapsedSeconds, step.elapsed) << step.at;
        EXPECT_FLOAT_EQ(frameTimer->deltaSeconds, step.delta) << step.at;
    }
}

TEST(FrameTimer, ANewTimerStartsAtZeroAgain)
{
    VirtualClock clock(10.0);
    createFrameTimer();
    platformSetVirtualTime(20.0);
    frameTimer->update();
    ASSERT_FLOAT_EQ(frameTimer->elapsedSeconds, 10.0f);
    deleteFrameTimer();
    EXPECT_EQ(frameTimer, nullptr);
    createFrameTimer();
    platformSetVirtualTime(20.25);
    frameTimer->update();
    EXPECT_FLOAT_EQ(frameTimer->elapsedSeconds, 0.25f);
}
