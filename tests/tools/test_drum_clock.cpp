// test_drum_clock.cpp: the kick's bars and their variants, fills against the eight-bar
// grid, crashes at section starts and pad strikes off the downbeat, on small songs built
// here with bars of 8 rows.
#include <gtest/gtest.h>

#include "tools/songstat/drum_clock.h"
#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

struct Hit {
    int order;
    int row;
    int track;
    int instrument = 1;
};

constexpr int bar = 8;

// Two tracks, `orders` orders of 16 rows (two bars of 8), a C-4 at each hit.
ModulePtr drums(int orders, const std::vector<Hit>& hits)
{
    XmSong song;
    song.channelCount = 2;
    for (int order = 0; order < orders; ++order) {
        song.orders.push_back(static_cast<uint8_t>(order));
        song.patterns.push_back(makeXmPattern(16, 2));
    }
    for (const Hit& hit : hits)
        song.patterns[static_cast<size_t>(hit.order)].at(hit.row, hit.track) = {
            49, static_cast<uint8_t>(hit.instrument), 0, 0, 0};
    for (int i = 0; i < 2; ++i)
        song.instruments.emplace_back().samples.emplace_back().pcm = {0, 50, 0, -50};
    return loadSong(writeXm(song));
}

} // namespace

TEST(DrumClock, TheMainKickBarAndItsVariantsCountOnlyTheKicksInstrument)
{
    std::vector<Hit> hits;
    for (int order = 0; order < 3; ++order)
        for (int b = 0; b < 2; ++b)
            for (int row : {0, 4})
                hits.push_back({order, b * bar + row, 0});
    hits.push_back({1, 8 + 6, 0}); // a variant
    hits.push_back({2, 2, 0, 2});  // another instrument on the kick's track: not a kick
    hits.push_back({2, 8 + 3, 0}); // another variant
    hits.push_back({2, 8 + 6, 1}); // another track
    const ModulePtr module = drums(3, hits);
    ASSERT_NE(module, nullptr);
    const KickBars kick = kickBars(*module, {0, 1}, bar);
    EXPECT_EQ(kick.bars, 6);
    EXPECT_EQ(kick.mainBars, 4);
    EXPECT_EQ(kick.variants, 2);
    EXPECT_EQ(kick.mainRows, (std::vector<int>{0, 4}));
    EXPECT_EQ(kickBars(*module, {0, 0}, bar).variants, 3); // any instrument
}

TEST(DrumClock, FillsAreHalfBarsOfFourStrikesPlacedAgainstTheEightBarGrid)
{
    std::vector<Hit> hits;
    for (int row : {4, 5, 6, 7})
        hits.push_back({3, 8 + row, 1}); // bar 7, second half: on the grid
    for (int row : {0, 1, 2, 3})
        hits.push_back({2, row, 1}); // bar 4, first half
    for (int row : {4, 5, 7})
        hits.push_back({1, row, 1}); // three strikes: no fill
    const ModulePtr module = drums(4, hits);
    ASSERT_NE(module, nullptr);
    const std::vector<Fill> found = fills(*module, 1, bar);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].bar, 4);
    EXPECT_TRUE(found[0].firstHalf);
    EXPECT_FALSE(found[0].onTheGrid);
    EXPECT_EQ(found[1].bar, 7);
    EXPECT_FALSE(found[1].firstHalf);
    EXPECT_TRUE(found[1].onTheGrid);
}

TEST(DrumClock, SectionStartsWithTheInstrumentOnAnyTrack)
{
    const ModulePtr module = drums(7, {{2, 0, 1, 2}, {4, 0, 0, 2}, {6, 1, 0, 2}, {6, 0, 1, 1}});
    ASSERT_NE(module, nullptr);
    const SectionStarts starts = sectionStartsStriking(*module, 2);
    EXPECT_EQ(starts.starts, 3); // orders 2, 4, 6
    EXPECT_EQ(starts.struck, 2); // order 6 strikes it a row late
}

TEST(DrumClock, PadStrikesOffTheBarsFirstRow)
{
    const ModulePtr module = drums(2, {{0, 0, 0}, {0, 0, 1}, {0, 8, 1}, {0, 6, 1}, {1, 10, 0}});
    ASSERT_NE(module, nullptr);
    const PadStrikes pads = padStrikes(*module, {0, 1}, bar);
    EXPECT_EQ(pads.strikes, 5);
    EXPECT_EQ(pads.offDownbeat, 2);
}
