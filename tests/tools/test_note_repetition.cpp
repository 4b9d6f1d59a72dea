// test_note_repetition.cpp: orders that repeat a track note for note, over the whole
// order or its opening rows, and the share of notes on odd rows.
#include <gtest/gtest.h>

#include "tools/songstat/note_repetition.h"
#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

// Four orders of 8 rows on two tracks. Track 0 plays C-4 E-4 G-4 on rows 0, 2, 4 in
// orders 0 and 2, the same opening but a G-4 on row 5 in order 1, and nothing in order 3.
// Track 1 differs in every order only by volume, which does not count.
ModulePtr fourOrders()
{
    XmSong song;
    song.channelCount = 2;
    song.orders = {0, 1, 2, 3};
    song.patterns.assign(4, makeXmPattern(8, 2));
    for (int p : {0, 1, 2}) {
        song.patterns[p].at(0, 0) = {49, 1, 0, 0, 0};
        song.patterns[p].at(2, 0) = {53, 1, 0, 0, 0};
        song.patterns[p].at(p == 1 ? 5 : 4, 0) = {56, 1, 0, 0, 0};
    }
    for (int p = 0; p < 4; ++p)
        song.patterns[p].at(1, 1) = {60, 1, static_cast<uint8_t>(0x20 + p), 0, 0};
    song.instruments.emplace_back().samples.emplace_back().pcm = {0, 50, 0, -50};
    return loadSong(writeXm(song));
}

} // namespace

TEST(NoteRepetition, FindsOrdersThatPlayTheSameNotesOnTheSameRows)
{
    const ModulePtr module = fourOrders();
    ASSERT_NE(module, nullptr);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ(repeatedOrders(*module, 0), (Pairs{{0, 2}}));
    EXPECT_EQ(repeatedOrders(*module, 0, 4), (Pairs{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(repeatedOrders(*module, 1).size(), 6u); // volume is not a note
}

TEST(NoteRepetition, NotesOfAnOrderAndTheShareOnOddRows)
{
    const ModulePtr module = fourOrders();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(trackNotes(*module, 1, 0), (std::vector<NoteEvent>{{0, 49}, {2, 53}, {5, 56}}));
    EXPECT_TRUE(trackNotes(*module, 3, 0).empty());
    EXPECT_NEAR(oddRowShare(*module, 0), 1.0 / 9.0, 1e-9);
    EXPECT_NEAR(oddRowShare(*module, 1), 1.0, 1e-9);
}
