// test_song_render.cpp: a song rendered in-process for one pass, with the start frame of
// every row, and with only chosen tracks sounding while the muted ones keep the song's course.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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

// An effect that moves the song, in the muted track 1 at order 0, row 3.
struct SongMove {
    const char* name;
    uint8_t effect;
    uint8_t param;
};

class SongRenderMutedTrack : public ::testing::TestWithParam<SongMove> {};

TEST_P(SongRenderMutedTrack, KeepsTheSongsCourseAndTiming)
{
    XmSong song = twoTrackSong();
    song.patterns[0].at(1, 1) = {0, 0, 0, 0xE, 0x60}; // a loop's start, for E6
    song.patterns[0].at(3, 1) = {0, 0, 0, GetParam().effect, GetParam().param};
    const std::vector<uint8_t> bytes = writeXm(song);
    const SongRender whole = renderSong(bytes);
    const SongRender alone = renderSong(bytes, {0});
    ASSERT_EQ(alone.rows.size(), whole.rows.size());
    const SongRender plain = renderSong(writeXm(twoTrackSong()));
    ASSERT_FALSE(whole.rows.empty());
    EXPECT_TRUE(whole.rows.size() != plain.rows.size() || whole.rows.back().frame != plain.rows.back().frame)
        << "the effect changes the song's course or timing";
    for (size_t n = 0; n < whole.rows.size(); ++n) {
        EXPECT_EQ(alone.rows[n].order, whole.rows[n].order) << n;
        EXPECT_EQ(alone.rows[n].row, whole.rows[n].row) << n;
        EXPECT_EQ(alone.rows[n].frame, whole.rows[n].frame) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, SongRenderMutedTrack,
                         ::testing::Values(SongMove{"PatternBreak", 0xD, 0x00},
                                           SongMove{"PositionJump", 0xB, 0x01},
                                           SongMove{"PatternLoop", 0xE, 0x62},
                                           SongMove{"PatternDelay", 0xE, 0xE3}, SongMove{"Speed", 0xF, 0x03}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongRender, ARefusedFileRendersNothing)
{
    const SongRender song = renderSong({1, 2, 3});
    EXPECT_TRUE(song.left.empty());
    EXPECT_TRUE(song.rows.empty());
    EXPECT_EQ(loadSong({1, 2, 3}), nullptr);
}
