// test_song_render.cpp: a song rendered in-process for one pass, with the start frame of
// every row, and with only chosen tracks sounding while pattern breaks keep their course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

constexpr int64_t rowFrames = 6 * 882; // speed 6, BPM 125

// Track 0: a held square from the first row. Track 1: a click at order 1, row 2.
// Orders: pattern 0 (8 rows), pattern 1 (4 rows); then the song goes back to order 0.
XmSong twoTrackSong()
{
    XmSong song;
    song.channelCount = 2;
    song.orders = {0, 1};
    song.patterns = {makeXmPattern(8, 2), makeXmPattern(4, 2)};
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    song.patterns[1].at(2, 1) = {49, 2, 0, 0, 0};
    XmInstrument& square = song.instruments.emplace_back();
    XmSample& held = square.samples.emplace_back();
    held.pcm = {100, 100, 100, 100, -100, -100, -100, -100};
    held.loop = XmLoop::forward;
    held.loopLength = 8;
    XmInstrument& click = song.instruments.emplace_back();
    click.samples.emplace_back().pcm = std::vector<int32_t>(200, 120);
    return song;
}

bool silent(const std::vector<float>& samples, int64_t first, int64_t last)
{
    return std::all_of(samples.begin() + first, samples.begin() + last, [](float v) { return v == 0.0f; });
}

} // namespace

TEST(SongRender, OnePassWithTheFrameOfEveryRow)
{
    const SongRender song = renderSong(writeXm(twoTrackSong()));
    ASSERT_EQ(song.rows.size(), 12u);
    EXPECT_EQ(static_cast<int64_t>(song.left.size()), 12 * rowFrames);
    EXPECT_EQ(song.right.size(), song.left.size());
    EXPECT_EQ(song.rows[0].order, 0);
    EXPECT_EQ(song.rows[10].order, 1);
    EXPECT_EQ(song.rows[10].row, 2);
    EXPECT_EQ(song.rows[10].frame, 10 * rowFrames);
}

TEST(SongRender, OnlyTheChosenTracksSound)
{
    const std::vector<uint8_t> bytes = writeXm(twoTrackSong());
    const SongRender click = renderSong(bytes, {1});
    EXPECT_TRUE(silent(click.left, 0, 10 * rowFrames));
    EXPECT_FALSE(silent(click.left, 10 * rowFrames, 10 * rowFrames + 200));
    const SongRender square = renderSong(bytes, {0});
    EXPECT_FALSE(silent(square.left, 0, 1000));
    EXPECT_EQ(square.rows.size(), 12u);
}

TEST(SongRender, AMutedTracksPatternBreakStillEndsTheOrder)
{
    XmSong song = twoTrackSong();
    song.patterns[0].at(3, 1) = {0, 0, 0, 0xD, 0x00}; // order 0 ends after row 3
    const SongRender alone = renderSong(writeXm(song), {0});
    EXPECT_EQ(alone.rows.size(), 8u);
    EXPECT_EQ(alone.rows[4].order, 1);
}

TEST(SongRender, ARefusedFileRendersNothing)
{
    const SongRender song = renderSong({1, 2, 3});
    EXPECT_TRUE(song.left.empty());
    EXPECT_TRUE(song.rows.empty());
    EXPECT_EQ(loadSong({1, 2, 3}), nullptr);
}
