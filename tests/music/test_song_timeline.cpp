#include "music/song_timeline.h"

#include "music/song_length.h"

#include "music/mixer.h"
#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

constexpr int rowsPerPattern = 16;
constexpr int samplesPerRow = 6 * 882; // speed 6 at 125 BPM

// The block in which a row that starts at `sample` is recorded, in seconds.
double blockSecondsOf(int64_t sample)
{
    return static_cast<double>(sample / 884 * 884) / 44100.0;
}

XmSong threeOrderSong()
{
    XmSong song = basicSong();
    song.patterns = {makeXmPattern(rowsPerPattern, 1), makeXmPattern(rowsPerPattern, 1)};
    song.orders = {0, 1, 0};
    return song;
}

TEST(SongTimeline, FindsEachOccurrenceOfAPosition)
{
    Module* module = loadSong(threeOrderSong());
    ASSERT_NE(module, nullptr);
    ModuleGuard guard{module};
    const int64_t loopSamples = int64_t{3} * rowsPerPattern * samplesPerRow;
    struct Case {
        int order, row, occurrence;
        double seconds;
    };
    const Case cases[] = {
        {0, 0, 1, 0.0},
        {1, 0, 1, blockSecondsOf(rowsPerPattern * samplesPerRow)},
        {1, 5, 1, blockSecondsOf((rowsPerPattern + 5) * samplesPerRow)},
        {2, 0, 1, blockSecondsOf(2 * rowsPerPattern * samplesPerRow)},
        {0, 0, 2, blockSecondsOf(loopSamples)}, // back from the end, not order 2's pattern 0
        {1, 0, 2, blockSecondsOf(loopSamples + rowsPerPattern * samplesPerRow)},
        {7, 0, 1, -1.0}, // never comes
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(secondsUntilHeard(module, player.sampleRate, c.order, c.row, c.occurrence, 30.0),
                         c.seconds)
            << c.order << "/" << c.row << " #" << c.occurrence;
    EXPECT_EQ(player.positionRecords, nullptr) << "the offline ring is released again";
}

TEST(SongTimeline, GivesUpAfterTheLimitAndWithoutASong)
{
    Module* module = loadSong(threeOrderSong());
    ModuleGuard guard{module};
    EXPECT_EQ(secondsUntilHeard(module, player.sampleRate, 1, 0, 1, 0.5), -1.0);
    EXPECT_EQ(secondsUntilHeard(nullptr, player.sampleRate, 0, 0, 1, 10.0), -1.0);
}

// The show's song, as the capture and the scene pictures ask it: the scenes' rows, and order 1
// heard again after the song came back to a played row (the capture's pass). Pinned from the
// walk that rendered the song block by block, before the heard times came from the timeline.
TEST(SongTimeline, TheShowsSongAtItsScenesAndBackAtOrderOne)
{
    std::ifstream in(KELP_SOURCE_DIR "/assets/song.xm", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ModuleGuard guard{loadBytes(bytes)};
    ASSERT_NE(guard.module, nullptr);
    struct Case {
        int order, row, occurrence;
        int64_t block; // of 884 frames
    };
    const Case cases[] = {
        {0, 0, 1, 0},      {1, 0, 1, 383},    {1, 0, 2, 5938},    {2, 0, 1, 766},   {4, 0, 1, 1532},
        {6, 0, 1, 2298},   {8, 0, 1, 3065},   {10, 0, 1, 3831},   {12, 0, 1, 4597}, {14, 0, 1, 5363},
        {14, 0, 2, 10919}, {14, 32, 1, 5555}, {14, 32, 2, 11110}, {0, 0, 2, -1}, // the song comes back to
                                                                                 // order 1, never to order 0
    };
    for (const Case& c : cases) {
        const double expected = c.block < 0 ? -1.0 : static_cast<double>(c.block) * 884 / 44100;
        EXPECT_DOUBLE_EQ(secondsUntilHeard(guard.module, player.sampleRate, c.order, c.row, c.occurrence,
                                           longestSongSeconds),
                         expected)
            << c.order << "/" << c.row << " #" << c.occurrence;
    }
}

} // namespace
