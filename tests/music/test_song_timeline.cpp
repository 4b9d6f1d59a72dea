#include "music/song_timeline.h"

#include "music/mixer.h"
#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_DOUBLE_EQ(secondsUntilHeard(module, c.order, c.row, c.occurrence, 30.0), c.seconds)
            << c.order << "/" << c.row << " #" << c.occurrence;
    EXPECT_EQ(positionRecords, nullptr) << "the offline ring is released again";
}

TEST(SongTimeline, GivesUpAfterTheLimitAndWithoutASong)
{
    Module* module = loadSong(threeOrderSong());
    ModuleGuard guard{module};
    EXPECT_EQ(secondsUntilHeard(module, 1, 0, 1, 0.5), -1.0);
    EXPECT_EQ(secondsUntilHeard(nullptr, 0, 0, 1, 10.0), -1.0);
}

} // namespace
