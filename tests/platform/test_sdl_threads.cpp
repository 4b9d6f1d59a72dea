// Tests of the worker threads (platform/sdl/sdl_threads.cpp).
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
std::atomic<int> runs{0};
std::atomic<bool> release{false};

void countOnce()
{
    runs.fetch_add(1);
}

void waitForRelease()
{
    while (!release.load())
        platformSleep(1);
    runs.fetch_add(1);
}
} // namespace

TEST(PlatformThreads, JoinWaitsForTheFunctionToReturn)
{
    runs = 0;
    release = false;
    PlatformThread* thread = platformStartThread(waitForRelease);
    ASSERT_NE(thread, nullptr);
    platformSleep(5);
    EXPECT_EQ(runs.load(), 0);
    release = true;
    platformJoinThread(thread);
    EXPECT_EQ(runs.load(), 1);
}

TEST(PlatformThreads, SeveralThreadsEachRunOnce)
{
    runs = 0;
    PlatformThread* threads[4];
    for (auto& thread : threads)
        thread = platformStartThread(countOnce);
    for (auto* thread : threads) {
        ASSERT_NE(thread, nullptr);
        platformJoinThread(thread);
    }
    EXPECT_EQ(runs.load(), 4);
}

TEST(PlatformThreads, NullArgumentsAreRefusedQuietly)
{
    EXPECT_EQ(platformStartThread(nullptr), nullptr);
    platformJoinThread(nullptr);
}
