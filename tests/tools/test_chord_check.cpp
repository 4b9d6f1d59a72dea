// test_chord_check.cpp: the bass's and the lead's notes against the chord of their bar,
// and the echo a second from the lead, on a small song built here.
#include <gtest/gtest.h>

#include "tools/songstat/chord_check.h"
#include "tools/songstat/song_render.h"
#include "tools/xm_writer/xm_writer.h"

using namespace songstat;

namespace {

enum : int { bassTrack, padLow, padHigh, leadTrack, echoTrack, trackCount };
constexpr uint8_t keyOff = 97;
constexpr int c4 = 49, d5 = 63, e4 = 53, e5 = 65, f5 = 66, a5 = 70, c5 = 61;

// Two orders of one bar. Order 0: pads C-4 and E-4, the bass from A-2 (an A minor chord),
// then B-2 on a beat and G#2 between beats; the lead E-5, D-5 stepping to C-5, F-5 leaping
// to A-5; the echo D-5 under the lead's E-5 for two rows. Order 1: the pads held, the
// bass on F-2 (F major 7 without its fifth), the lead on F-5, the echo E-5 under it until
// a volume of 0 two rows later.
ModulePtr twoBars()
{
    XmSong song;
    song.channelCount = trackCount;
    song.orders = {0, 1};
    song.patterns.assign(2, makeXmPattern(16, trackCount));
    XmPattern& first = song.patterns[0];
    const auto put = [](XmPattern& pattern, int row, int track, int note) {
        pattern.at(row, track) = {static_cast<uint8_t>(note), static_cast<uint8_t>(note == keyOff ? 0 : 1), 0,
                                  0, 0};
    };
    put(first, 0, padLow, c4);
    put(first, 0, padHigh, e4);
    put(first, 2, bassTrack, 34);
    put(first, 8, bassTrack, 36);  // B-2
    put(first, 14, bassTrack, 33); // G#2
    put(first, 0, leadTrack, e5);
    put(first, 4, leadTrack, d5);
    put(first, 6, leadTrack, c5);
    put(first, 8, leadTrack, f5);
    put(first, 10, leadTrack, a5);
    put(first, 12, leadTrack, a5);
    put(first, 2, echoTrack, d5);
    put(first, 4, echoTrack, keyOff);
    put(song.patterns[1], 2, bassTrack, 30); // F-2
    put(song.patterns[1], 0, leadTrack, f5);
    put(song.patterns[1], 4, echoTrack, e5);
    song.patterns[1].at(6, echoTrack) = {0, 0, 0, 0xC, 0};
    song.instruments.emplace_back().samples.emplace_back().pcm = {0, 50, 0, -50};
    return loadSong(writeXm(song));
}

const HarmonyTracks tracks{bassTrack, {padLow, padHigh}, echoTrack};

} // namespace

TEST(ChordCheck, TheBassOnBeatsAndASemitoneFromTheChord)
{
    const ModulePtr module = twoBars();
    ASSERT_NE(module, nullptr);
    const OutsideChord bass = bassAgainstChords(*module, tracks);
    ASSERT_EQ(bass.onBeats.size(), 1u);
    EXPECT_EQ(bass.onBeats[0].row, 8);
    ASSERT_EQ(bass.clashing.size(), 2u); // B-2 against C, G#2 against A
    EXPECT_EQ(bass.clashing[1].row, 14);
}

TEST(ChordCheck, LeadNotesOutsideTheChordMustStepToAChordTone)
{
    const ModulePtr module = twoBars();
    ASSERT_NE(module, nullptr);
    const LeadAgainstChords lead = leadAgainstChords(*module, leadTrack, tracks);
    EXPECT_EQ(lead.beatNotes, 5); // rows 0, 4, 8, 12 and the second order's row 0, which the bass makes F
    ASSERT_EQ(lead.outside.size(), 2u);
    EXPECT_EQ(lead.outside[0].note, d5);
    ASSERT_EQ(lead.unresolved.size(), 1u);
    EXPECT_EQ(lead.unresolved[0].note, f5);
    EXPECT_EQ(lead.unresolved[0].order, 0);
}

TEST(ChordCheck, CountsTheRowsTheEchoSoundsASecondFromTheLead)
{
    const ModulePtr module = twoBars();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(echoSecondsFromLead(*module, leadTrack, tracks), (std::vector<int>{2, 2}));
}
