// test_arrangement.cpp: the part writers: the bass's passing notes never rub against the
// chord they sound over, a kit without a kick leaves the beat to the snare, and an
// arpeggio moves by whole octaves.
#include <gtest/gtest.h>

#include "tools/songgen/arrangement.h"
#include "tools/songgen/song.h"

using namespace songgen;

namespace {

constexpr int passingStep = 14; // the off-beat bass's note into the next bar

// Whether the note sounds against the chord as a wrong note: outside it, a semitone from
// one of its tones.
bool rubs(const Chord& chord, uint8_t note)
{
    return !chordHas(chord, note) && (chordHas(chord, note + 1) || chordHas(chord, note - 1));
}

} // namespace

TEST(Arrangement, TheBassWalksIntoTheNextChordWithoutRubbingTheOneItIsOn)
{
    using namespace chords;
    struct Case {
        const Chord* bar;
        const Chord* next;
    };
    for (const Case& c : {Case{&e, &am}, Case{&cE, &g}, Case{&f, &c}, Case{&fUp, &c}, Case{&gB, &e},
                          Case{&am, &f}, Case{&dm, &am}}) {
        XmPattern pattern = makeXmPattern(16, trackCount);
        writeBass(pattern, {c.bar}, BassStyle::offbeat, 40, 0, c.next);
        const uint8_t note = pattern.at(passingStep, bassTrack).note;
        ASSERT_NE(note, 0) << c.bar->bass << " to " << c.next->bass;
        EXPECT_FALSE(rubs(*c.bar, note)) << c.bar->bass << " to " << c.next->bass << ": " << int(note);
    }
    XmPattern pattern = makeXmPattern(16, trackCount);
    writeBass(pattern, {&chords::e}, BassStyle::offbeat, 40, 0, &chords::am);
    EXPECT_EQ(pattern.at(passingStep, bassTrack).note, noteNumber("G#2")) << "the leading note into A";
}

TEST(Arrangement, AKitWithoutAKickKeepsTheSnareOnTheAccents)
{
    XmPattern pattern = makeXmPattern(32, trackCount);
    writeDrums(pattern, 0, 2, DrumStyle::light, Kit{0, 30, 30});
    for (int row = 0; row < 32; ++row) {
        EXPECT_EQ(pattern.at(row, kickTrack).note, 0) << "row " << row;
        if (row % 8 == 4) {
            EXPECT_NE(pattern.at(row, snareTrack).note, 0) << "row " << row;
        }
    }
}

TEST(Arrangement, AnArpeggioAnOctaveDownStrikesItsRootAnOctaveDown)
{
    using namespace chords;
    XmPattern home = makeXmPattern(16, trackCount), low = makeXmPattern(16, trackCount);
    writeArp(home, {&am}, 40);
    writeArp(low, {&am}, 40, 0, -1);
    EXPECT_EQ(home.at(2, arpTrack).note, noteNumber("A-4"));
    EXPECT_EQ(low.at(2, arpTrack).note, noteNumber("A-3"));
    EXPECT_EQ(low.at(2, arpTrack).param, am.arpIntervals);
}
