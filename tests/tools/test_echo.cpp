// test_echo.cpp: the lead's echo carries over the end of an order, ends or leaves out
// notes that would clash with a new chord, and keeps an order's own echo.
#include <gtest/gtest.h>

#include "tools/songgen/echo.h"
#include "tools/songgen/song.h"

using namespace songgen;

namespace {

ScoredPattern order(Progression bars, EchoSetting echo, int rows = 64)
{
    return {makeXmPattern(rows, trackCount), std::move(bars), echo};
}

const XmCell& echoAt(std::vector<ScoredPattern>& orders, size_t o, int row)
{
    return orders[o].pattern.at(row, echoTrack);
}

} // namespace

TEST(Echo, CarriesNotesAndKeyOffsPastTheOrdersEnd)
{
    // An A-4 on row 56 and its key-off on row 60, echoed 6 rows later: the key-off lands
    // on row 2 of the next order, which has no echo of its own.
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&am, &am, &am, &am}, {6, 20}),
                                         order({&am, &am, &am, &am}, {})};
    writeLead(orders[0].pattern, "A-4 . . . ^^^", 40, 56);
    writeEchoes(orders);
    EXPECT_EQ(echoAt(orders, 0, 62).note, noteNumber("A-4"));
    EXPECT_EQ(echoAt(orders, 0, 62).volume, volumeColumn(20));
    EXPECT_EQ(echoAt(orders, 0, 62).instrument, lead);
    EXPECT_EQ(echoAt(orders, 1, 2).note, keyOffNote);
}

TEST(Echo, EndsAtABarWhoseChordLacksTheNote)
{
    // F-5 held over bar 0 (F major) echoes into bar 1 (C major): the echo stops there.
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&f, &c, &c, &c}, {3, 20})};
    writeLead(orders[0].pattern, "F-5", 40, 8);
    writeEchoes(orders);
    EXPECT_EQ(echoAt(orders, 0, 11).note, noteNumber("F-5"));
    EXPECT_EQ(echoAt(orders, 0, 16).note, keyOffNote);
}

TEST(Echo, LeavesOutANoteThatWouldLandOnAClashingChord)
{
    // G#-5 on the last row of an E major bar would echo into A minor: a key-off instead.
    // E-5 on the same spot is in both chords and goes through.
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&e, &am, &e, &am}, {3, 20})};
    writeLead(orders[0].pattern, "G#5", 40, 15);
    writeLead(orders[0].pattern, "E-5", 40, 47);
    writeEchoes(orders);
    EXPECT_EQ(echoAt(orders, 0, 18).note, keyOffNote);
    EXPECT_EQ(echoAt(orders, 0, 50).note, noteNumber("E-5"));
}

TEST(Echo, TheNextOrdersOwnEchoWinsOverTheCarriedOne)
{
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&am, &am, &am, &am}, {6, 20}),
                                         order({&am, &am, &am, &am}, {2, 16})};
    writeLead(orders[0].pattern, "A-4", 40, 62); // echoes onto row 4 of the next order
    writeLead(orders[1].pattern, "C-5", 40, 2);  // its own echo is on row 4 too
    writeEchoes(orders);
    EXPECT_EQ(echoAt(orders, 1, 4).note, noteNumber("C-5"));
}

TEST(Echo, SlidesEchoAsSlidesWithoutRestarting)
{
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&am, &am, &am, &am}, {3, 20})};
    writeLead(orders[0].pattern, "A-4 . E-5/", 40, 0);
    writeEchoes(orders);
    EXPECT_EQ(echoAt(orders, 0, 5).note, noteNumber("E-5"));
    EXPECT_EQ(echoAt(orders, 0, 5).effect, tonePortaEffect);
    EXPECT_EQ(echoAt(orders, 0, 5).instrument, 0);
}

TEST(Echo, FallsSilentWhereItWouldSoundASecondFromTheLead)
{
    // The lead walks C-5 D-5 E-5 a row apart, echoed a row later: each echo lands a second
    // under the lead's next note and is silenced at once by a volume of 0, not by a key-off
    // that would fade slowly.
    using namespace chords;
    std::vector<ScoredPattern> orders = {order({&am, &am, &am, &am}, {1, 20})};
    writeLead(orders[0].pattern, "C-5 D-5 E-5~ ~ ~ ~ ^^^", 40, 0);
    writeEchoes(orders);
    for (int row : {1, 2}) {
        EXPECT_EQ(echoAt(orders, 0, row).note, 0) << "row " << row;
        EXPECT_EQ(echoAt(orders, 0, row).effect, setVolumeEffect) << "row " << row;
        EXPECT_EQ(echoAt(orders, 0, row).param, 0) << "row " << row;
    }
    EXPECT_EQ(echoAt(orders, 0, 3).note, noteNumber("E-5")); // a unison goes through
}
