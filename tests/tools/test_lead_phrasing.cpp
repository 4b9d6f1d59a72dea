// test_lead_phrasing.cpp: figures and phrases that come back (exactly or transposed),
// repeated notes, notes on the beat, lines cut by rests and accents, on small songs built
// here with bars of 8 rows.
#include <gtest/gtest.h>

#include "tools/songstat/lead_phrasing.h"
#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

struct Note {
    int row;
    int note;       // 97: key-off
    int volume = 0; // 0: the sample's own (40)
};

constexpr int bar = 8;

// One track, an order per list of notes, each order 32 rows: four bars of 8.
ModulePtr melody(const std::vector<std::vector<Note>>& orders)
{
    XmSong song;
    song.channelCount = 1;
    for (size_t order = 0; order < orders.size(); ++order) {
        song.orders.push_back(static_cast<uint8_t>(order));
        XmPattern& pattern = song.patterns.emplace_back(makeXmPattern(32, 1));
        for (const Note& n : orders[order])
            pattern.at(n.row, 0) = {static_cast<uint8_t>(n.note), static_cast<uint8_t>(n.note < 97),
                                    static_cast<uint8_t>(n.volume ? 0x10 + n.volume : 0), 0, 0};
    }
    XmSample& sample = song.instruments.emplace_back().samples.emplace_back();
    sample.pcm = {0, 50, 0, -50};
    sample.volume = 40;
    return loadSong(writeXm(song));
}

constexpr int c4 = 49, d4 = 51, e4 = 53, g4 = 56, keyOff = 97;

} // namespace

TEST(LeadPhrasing, FiguresAndPhrasesReturnAtAnyPitchButOnlyAfterTheirFirstHearing)
{
    const ModulePtr module = melody({
        {{0, c4}, {2, e4}, {4, g4}, {16, c4}, {20, c4}}, // figure F, then G
        {{0, d4}, {2, 55}, {4, 58}, {16, d4}, {20, d4}}, // F and G a tone up: the phrase again
        {{0, c4}, {2, e4}, {6, g4}, {16 + 3, g4}},       // another rhythm; a lone G
        {{0 + 3, g4}, {16, c4}, {20, c4}},               // the lone G again (same pitch), then G
    });
    ASSERT_NE(module, nullptr);
    const Phrasing p = leadPhrasing(*module, 0, bar);
    EXPECT_EQ(p.figures, 8);
    EXPECT_EQ(p.repeatedFigures, 4); // order 1's two, order 3's two
    EXPECT_EQ(p.distinctFigures, 4);
    EXPECT_EQ(p.phrases, 4);
    EXPECT_EQ(p.recurringPhrases, 1);
}

TEST(LeadPhrasing, CountsRepeatedNotesAcrossOrdersAndNotesOnTheBeat)
{
    const ModulePtr module = melody({
        {{0, c4}, {1, c4}, {2, e4}, {31, e4}}, // c c e | e (across the order's end)
        {{0, e4}, {3, g4}},
    });
    ASSERT_NE(module, nullptr);
    const Phrasing p = leadPhrasing(*module, 0, bar);
    EXPECT_EQ(p.notes, 6);
    EXPECT_EQ(p.intervals, 5);
    EXPECT_EQ(p.repeatedNotes, 3); // c-c, e-e, e-e
    EXPECT_EQ(p.onBeat, 3);        // rows 0, 2 and the next order's 0 (beats of 2 rows)
}

TEST(LeadPhrasing, ALineEndsAtARestOfTwoRowsOrAfterABarWithoutANote)
{
    const ModulePtr module = melody({
        {{2, c4},
         {4, e4},
         {6, keyOff},
         {7, g4}, // a key-off one row before a note: no rest
         {12, keyOff},
         {14, c4}, // two rows of rest: a new line off the downbeat
         {16, e4},
         {29, g4}}, // 13 rows to the next note: a new line
    });
    ASSERT_NE(module, nullptr);
    const Phrasing p = leadPhrasing(*module, 0, bar);
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0].row, 2);
    EXPECT_DOUBLE_EQ(p.lines[0].bars, 10.0 / bar); // to its rest at row 12
    EXPECT_EQ(p.lines[1].row, 14);
    EXPECT_DOUBLE_EQ(p.lines[1].bars, 15.0 / bar); // to the next line's start
    EXPECT_EQ(p.lines[2].row, 29);
    EXPECT_DOUBLE_EQ(p.lines[2].bars, 3.0 / bar); // to the song's end
}

TEST(LeadPhrasing, IrregularLinesAreThoseOfNeitherOneTwoFourEightNorSixteenBars)
{
    Phrasing p;
    for (double bars : {1.0, 1.6, 2.1, 3.9, 8.0, 16.4, 2.6, 5.7, 10.0})
        p.lines.push_back({0, 0, bars});
    EXPECT_EQ(irregularLines(p), 3);
}

TEST(LeadPhrasing, AFigureIsAccentedWhenItsVolumesSpreadEightOrMore)
{
    const ModulePtr module = melody({
        {{0, c4, 50},
         {2, e4, 42}, // spread 8
         {16, c4, 50},
         {18, e4}}, // the sample's 40: spread 10
        {{0, c4, 50},
         {2, e4, 43}, // spread 7
         {16, c4}},   // a single note
    });
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(leadPhrasing(*module, 0, bar).accentedFigures, 2);
}
