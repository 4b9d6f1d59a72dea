// test_lead_figures.cpp: bars that return (note for note or transposed) and the figure of
// four notes heard in the most orders, on a small song built here.
#include <gtest/gtest.h>

#include "tools/songstat/lead_figures.h"
#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

struct Note {
    int row;
    int note;
};

// One track, an order per line of notes, each order 32 rows: two bars of 16.
ModulePtr melody(const std::vector<std::vector<Note>>& orders)
{
    XmSong song;
    song.channelCount = 1;
    for (size_t order = 0; order < orders.size(); ++order) {
        song.orders.push_back(static_cast<uint8_t>(order));
        XmPattern& pattern = song.patterns.emplace_back(makeXmPattern(32, 1));
        for (const Note& n : orders[order])
            pattern.at(n.row, 0) = {static_cast<uint8_t>(n.note), 1, 0, 0, 0};
    }
    song.instruments.emplace_back().samples.emplace_back().pcm = {0, 50, 0, -50};
    return loadSong(writeXm(song));
}

constexpr int c4 = 49, d4 = 51, e4 = 53, g4 = 56, a4 = 58;

} // namespace

TEST(LeadFigures, BarsReturnNoteForNoteOrTransposed)
{
    const ModulePtr module = melody({
        {{0, c4}, {4, e4}, {8, g4}, {16, a4}, {18, g4}}, // bar 1: the figure; bar 2: a pair
        {{0, d4}, {4, 55}, {8, a4}, {16, e4}, {20, g4}}, // the figure a tone up; the pair's rows differ
        {{2, c4}, {4, 97}, {16 + 2, d4}},                // lone notes on one row at two pitches; a key-off
        {{0, c4}, {4, e4}, {8, a4}},                     // the rhythm, but other intervals
    });
    ASSERT_NE(module, nullptr);
    const BarRepeats bars = repeatedBars(*module, 0);
    EXPECT_EQ(bars.bars, 7);
    EXPECT_EQ(bars.repeated, 2);
}

TEST(LeadFigures, TheMostCommonFigureCountsOrdersAtAnyPitch)
{
    const ModulePtr module = melody({
        {{0, c4}, {2, d4}, {4, e4}, {8, c4}, {12, g4}}, // the figure from C, then another
        {{0, g4}, {4, a4}},                             // a lead, too short for a figure
        {{16, e4}, {18, 55}, {20, 57}, {24, e4}},       // the figure from E
        {},                                             // no lead
        {{0, c4}, {2, d4}, {4, e4}, {10, c4}},          // the notes, but another rhythm
    });
    ASSERT_NE(module, nullptr);
    const Figure figure = mostCommonFigure(*module, 0);
    EXPECT_EQ(figure.steps, (std::vector<int>{2, 2, -4}));
    EXPECT_EQ(figure.gaps, (std::vector<int>{2, 2, 4}));
    EXPECT_EQ(figure.orders, (std::vector<int>{0, 2}));
    EXPECT_EQ(figure.leadOrders, 4);
}
