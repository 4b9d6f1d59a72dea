// test_capture_scenes.cpp: capture_compare's scenes of a capture: the boot screen, then
// each scene of the show from the moment its position is heard, in time order.
#include <gtest/gtest.h>

#include "app/embedded_song.h"
#include "music/loader.h"
#include "show/scene_table.h"
#include "tools/capture_compare/capture_scenes.h"

using namespace kelpplay;

namespace {

TEST(CaptureScenes, TheBootScreenThenEverySceneInTimeOrder)
{
    Module* song = loadEmbeddedSong();
    ASSERT_NE(song, nullptr);
    const std::vector<CaptureScene> scenes = captureScenes(song, 10);
    freeEmbeddedSong(song);
    ASSERT_EQ(scenes.size(), sceneTable.size() + 1);
    EXPECT_EQ(scenes[0].name, "boot");
    EXPECT_EQ(scenes[0].start, 0.0);
    EXPECT_GE(scenes[1].start, 3.1); // not before the music starts, at frame 31
    for (size_t n = 1; n < scenes.size(); ++n) {
        EXPECT_EQ(scenes[n].name, sceneTable[n - 1].name);
        if (n > 1) {
            EXPECT_GT(scenes[n].start, scenes[n - 1].start);
        }
    }
}

TEST(CaptureScenes, AFrameBelongsToTheLastSceneStartedByItsTime)
{
    const std::vector<CaptureScene> scenes = {{"boot", 0}, {"a", 5.0}, {"b", 7.25}};
    EXPECT_EQ(sceneOfFrame(scenes, 0, 10), 0u);
    EXPECT_EQ(sceneOfFrame(scenes, 49, 10), 0u);
    EXPECT_EQ(sceneOfFrame(scenes, 50, 10), 1u); // exactly at the start
    EXPECT_EQ(sceneOfFrame(scenes, 72, 10), 1u);
    EXPECT_EQ(sceneOfFrame(scenes, 73, 10), 2u);
    EXPECT_EQ(sceneOfFrame(scenes, 29, 4), 2u);
}

} // namespace
