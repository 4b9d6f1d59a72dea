// Tests of music/song_length.cpp: where a song comes back to a row it has played, through
// the wrap, jumps and pattern loops, and the cap.
#include "music/song_length.h"

#include "music/effect_types.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

constexpr int64_t rowFrames = 6 * 882; // speed 6, BPM 125
constexpr int64_t noCap = int64_t{1} << 40;

XmSong twoOrderSong()
{
    XmSong song = basicSong(2);
    song.orders = {0, 1};
    song.patterns = {makeXmPattern(8, 2), makeXmPattern(8, 2)};
    return song;
}

TEST(SongLength, EndsAtTheWrapToTheRestartPosition)
{
    XmSong song = twoOrderSong();
    song.restartPosition = 1;
    ModuleGuard guard{loadSong(song)};
    EXPECT_EQ(songLengthFrames(guard.module, player.sampleRate, noCap), 16 * rowFrames);
}

TEST(SongLength, RowsOfAPatternLoopAreNewEachTimeRound)
{
    XmSong song = twoOrderSong();
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4};
    song.patterns[0].at(2, 0) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4 | 2};
    song.patterns[1].at(7, 0) = {0, 0, 0, EffectPositionJump, 1};
    ModuleGuard guard{loadSong(song)};
    // Order 0 with rows 1-2 three times (12 rows); order 1 from the loop's start row 1 (7),
    // its row 0 after the jump (1); row 1 again ends the song.
    EXPECT_EQ(songLengthFrames(guard.module, player.sampleRate, noCap), (12 + 7 + 1) * rowFrames);
}

// "1-2-3" three times: the jump in the loop's row wins each time, while the loop counts
// its repeats 2, 1, 0 and starts over.
void jumpBackIntoACountingLoop(XmSong& song)
{
    song.orders = {0};
    song.patterns[0].at(0, 0) = patternLoopCell(0);
    song.patterns[0].at(2, 0) = patternLoopCell(2);
    song.patterns[0].at(2, 1) = {0, 0, 0, EffectPositionJump, 0};
}

// The break leaves the loop with a repeat to count when order 0 comes again.
void breakOutOfALoopAndBack(XmSong& song)
{
    song.patterns[0].at(1, 0) = patternLoopCell(1);
    song.patterns[0].at(1, 1) = {0, 0, 0, EffectPatternBreak, 0};
}

// A start row left in order 1 is no running loop: order 0 comes back as it was.
void leaveALoopStartBehind(XmSong& song)
{
    song.patterns[1].at(2, 0) = patternLoopCell(0);
}

// Songs of two 3-row orders (or one) and the rows they play before their state repeats.
struct ComebackCase {
    const char* name;
    void (*write)(XmSong& song);
    int64_t rows;
};

class SongComeback : public ::testing::TestWithParam<ComebackCase> {};

TEST_P(SongComeback, EndsWhereTheWholeStateRepeats)
{
    XmSong song = twoOrderSong();
    song.patterns = {makeXmPattern(3, 2), makeXmPattern(3, 2)};
    GetParam().write(song);
    ModuleGuard guard{loadSong(song)};
    const SongTimeline timeline = songTimeline(guard.module, player.sampleRate, noCap);
    EXPECT_EQ(timeline.endFrame, GetParam().rows * rowFrames);
    ASSERT_EQ(timeline.rows.size(), static_cast<size_t>(GetParam().rows));
    EXPECT_EQ(timeline.rows.back().order, song.orders.size() == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(SongLength, SongComeback,
                         ::testing::Values(ComebackCase{"JumpBackIntoACountingLoop",
                                                        jumpBackIntoACountingLoop, 9},
                                           ComebackCase{"BreakOutOfALoopAndBack", breakOutOfALoopAndBack, 10},
                                           ComebackCase{"LoopStartLeftBehind", leaveALoopStartBehind, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// One order of 8 rows: BPM 250 from row 4 on, row 5 held for two by a pattern delay.
XmSong tempoAndDelaySong()
{
    XmSong song = twoOrderSong();
    song.orders = {0};
    song.patterns[0].at(4, 0) = {0, 0, 0, EffectSpeedTempo, 250};
    song.patterns[0].at(5, 1) = {0, 0, 0, EffectExtended, ExtendedPatternDelay << 4 | 1};
    return song;
}

TEST(SongLength, TempoChangesAndPatternDelaysCount)
{
    ModuleGuard guard{loadSong(tempoAndDelaySong())};
    EXPECT_EQ(songLengthFrames(guard.module, player.sampleRate, noCap), 4 * rowFrames + 5 * 6 * 441);
}

// The timeline the length comes from: each row once with its first frame, a row that a
// pattern delay holds once, at the tempo of its time.
TEST(SongTimeline, EachPlayedRowWithTheFrameItStartsOn)
{
    ModuleGuard guard{loadSong(tempoAndDelaySong())};
    const SongTimeline timeline = songTimeline(guard.module, player.sampleRate, noCap);
    ASSERT_EQ(timeline.rows.size(), 8u);
    const int64_t fastRow = 6 * 441;
    const int64_t starts[] = {0, 1, 2, 3, 4, 5, 7, 8}; // in fast rows after row 4; row 5 held twice
    for (int32_t row = 0; row < 8; ++row) {
        EXPECT_EQ(timeline.rows[row].order, 0);
        EXPECT_EQ(timeline.rows[row].row, row);
        const int64_t expected = row <= 4 ? row * rowFrames : 4 * rowFrames + (starts[row] - 4) * fastRow;
        EXPECT_EQ(timeline.rows[row].firstFrame, expected) << "row " << row;
    }
    EXPECT_EQ(timeline.endFrame, songLengthFrames(guard.module, player.sampleRate, noCap));
}

// Played on past its end, the same walk lists the rows that come after, at the tempo of
// their time: back at row 0 with the BPM row 4 set.
TEST(SongTimeline, PlaysOnPastTheEndWhenAsked)
{
    ModuleGuard guard{loadSong(tempoAndDelaySong())};
    const int64_t fastRow = 6 * 441;
    const SongTimeline timeline = songTimeline(guard.module, player.sampleRate, noCap, 3 * fastRow);
    const int64_t end = songLengthFrames(guard.module, player.sampleRate, noCap);
    EXPECT_EQ(timeline.endFrame, end);
    ASSERT_EQ(timeline.endRow, 8u);
    ASSERT_EQ(timeline.rows.size(), 11u);
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_EQ(timeline.rows[8 + n].order, 0);
        EXPECT_EQ(timeline.rows[8 + n].row, n);
        EXPECT_EQ(timeline.rows[8 + n].firstFrame, end + n * fastRow);
    }
    EXPECT_EQ(songTimeline(guard.module, player.sampleRate, end + fastRow, 3 * fastRow).rows.size(), 9u)
        << "the cap still holds";
}

TEST(SongLength, StopsAtTheCap)
{
    ModuleGuard guard{loadSong(twoOrderSong())};
    EXPECT_EQ(songLengthFrames(guard.module, player.sampleRate, 1000), 1000);
}

} // namespace
