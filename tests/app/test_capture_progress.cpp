// Tests of app/capture_progress.cpp: the speed and the time left follow the last seconds of
// the capture, not its average since the start.
#include "app/capture_progress.h"

#include <gtest/gtest.h>

namespace {

// Progress noted every quarter of a second: `slowSeconds` at 2 frames a second, then
// `fastSeconds` at 20.
CaptureProgress slowThenFast(double slowSeconds, double fastSeconds)
{
    CaptureProgress progress;
    int64_t done = 0;
    double seconds = 0;
    for (int step = 1; step <= static_cast<int>((slowSeconds + fastSeconds) * 4); ++step) {
        seconds = step / 4.0;
        done += seconds <= slowSeconds ? 0 : 5;
        if (seconds <= slowSeconds && step % 2 == 0)
            done += 1;
        noteProgress(&progress, seconds, done);
    }
    return progress;
}

TEST(CaptureProgress, TheTimeLeftFollowsTheRecentSpeed)
{
    // 60 slow frames in 30 s, then 400 in 20 s: the average since the start is 9.2 frames a
    // second, the recent speed 20.
    const CaptureProgress progress = slowThenFast(30, 20);
    EXPECT_EQ(progress.samples.back().done, 460);
    EXPECT_NEAR(recentFramesPerSecond(progress), 20.0, 1e-9);
    EXPECT_NEAR(secondsLeft(progress, 1460), 50.0, 1e-9);
}

TEST(CaptureProgress, ASlowdownShowsWithinTheWindow)
{
    CaptureProgress progress;
    for (int second = 1; second <= 60; ++second)
        noteProgress(&progress, second, second * 20); // 20 frames a second for a minute
    for (int second = 61; second <= 60 + static_cast<int>(recentSeconds); ++second)
        noteProgress(&progress, second, 1200 + (second - 60) * 5); // then 5
    EXPECT_NEAR(recentFramesPerSecond(progress), 5.0, 1e-9);
}

TEST(CaptureProgress, BeforeTheWindowIsFullTheSpeedIsSinceTheStart)
{
    CaptureProgress progress;
    noteProgress(&progress, 2.0, 10);
    noteProgress(&progress, 4.0, 30);
    EXPECT_NEAR(recentFramesPerSecond(progress), 7.5, 1e-9);
    EXPECT_NEAR(secondsLeft(progress, 60), 4.0, 1e-9);
}

TEST(CaptureProgress, NothingKnownYetOrNothingLeftMeansNoTimeLeft)
{
    CaptureProgress progress;
    EXPECT_EQ(recentFramesPerSecond(progress), 0.0);
    EXPECT_EQ(secondsLeft(progress, 100), 0.0);
    noteProgress(&progress, 1.0, 0); // a first frame that takes long
    EXPECT_EQ(secondsLeft(progress, 100), 0.0);
    noteProgress(&progress, 2.0, 120); // past a total that was estimated too low
    EXPECT_EQ(secondsLeft(progress, 100), 0.0);
}

} // namespace
