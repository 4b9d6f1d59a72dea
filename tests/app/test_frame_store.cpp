// Tests of app/frame_store.cpp: frames stored in the order handed over, each with its own
// pixels although the next frame is being read meanwhile, the first failure stopping the
// rest, and the end waiting for the frame being stored.
#include "app/frame_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t frameBytes = 4096;

struct Stored {
    int64_t frame;
    bool wholeFrame; // every byte still the frame's own when it was stored
};

// A store that takes a while, so that the main thread reads the next frame meanwhile.
StoreFrame slowStore(std::vector<Stored>* stored, int64_t failingFrame = -1)
{
    return [stored, failingFrame](int64_t frame, const std::vector<unsigned char>& pixels,
                                  std::string* failure) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (frame == failingFrame) {
            *failure = "disk full at frame " + std::to_string(frame);
            return false;
        }
        const unsigned char mark = static_cast<unsigned char>(frame);
        stored->push_back(
            {frame, std::all_of(pixels.begin(), pixels.end(), [&](unsigned char b) { return b == mark; })});
        return true;
    };
}

// Reads frame n as the capture does: into the buffer it is given, then hands it over.
bool drawAndHandOver(FrameStore* frames, int64_t frame)
{
    std::vector<unsigned char>& buffer = frameBuffer(frames);
    std::fill(buffer.begin(), buffer.end(), static_cast<unsigned char>(frame));
    return handOverFrame(frames, frame);
}

TEST(FrameStore, StoresEveryFrameWholeAndInOrder)
{
    std::vector<Stored> stored;
    FrameStore frames;
    ASSERT_TRUE(startFrameStore(&frames, frameBytes, slowStore(&stored)));
    for (int64_t frame = 0; frame < 40; ++frame)
        ASSERT_TRUE(drawAndHandOver(&frames, frame));
    ASSERT_TRUE(finishFrameStore(&frames));
    ASSERT_EQ(stored.size(), 40u);
    for (int64_t frame = 0; frame < 40; ++frame) {
        EXPECT_EQ(stored[frame].frame, frame);
        EXPECT_TRUE(stored[frame].wholeFrame) << "frame " << frame << " was overwritten while stored";
    }
}

TEST(FrameStore, TheEndWaitsForTheFrameBeingStored)
{
    std::vector<Stored> stored;
    FrameStore frames;
    ASSERT_TRUE(startFrameStore(&frames, frameBytes, slowStore(&stored)));
    ASSERT_TRUE(drawAndHandOver(&frames, 0));
    ASSERT_TRUE(finishFrameStore(&frames)); // at once, as after a stop signal
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].wholeFrame);
}

TEST(FrameStore, EndsCleanlyWithoutAFrame)
{
    std::vector<Stored> stored;
    FrameStore frames;
    ASSERT_TRUE(startFrameStore(&frames, frameBytes, slowStore(&stored)));
    EXPECT_TRUE(finishFrameStore(&frames));
    EXPECT_TRUE(stored.empty());
}

TEST(FrameStore, AFailedFrameStopsTheRestAndGivesItsReason)
{
    std::vector<Stored> stored;
    FrameStore frames;
    ASSERT_TRUE(startFrameStore(&frames, frameBytes, slowStore(&stored, 3)));
    int64_t frame = 0;
    while (frame < 10 && drawAndHandOver(&frames, frame))
        ++frame;
    EXPECT_EQ(frame, 4) << "the failure of frame 3 is seen when frame 4 is handed over";
    EXPECT_FALSE(finishFrameStore(&frames));
    EXPECT_EQ(frames.failure, "disk full at frame 3");
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored.back().frame, 2);
}

TEST(FrameStore, AFailureOfTheLastFrameIsReportedAtTheEnd)
{
    std::vector<Stored> stored;
    FrameStore frames;
    ASSERT_TRUE(startFrameStore(&frames, frameBytes, slowStore(&stored, 1)));
    ASSERT_TRUE(drawAndHandOver(&frames, 0));
    ASSERT_TRUE(drawAndHandOver(&frames, 1));
    EXPECT_FALSE(finishFrameStore(&frames));
    EXPECT_EQ(frames.failure, "disk full at frame 1");
}

} // namespace
