// Tests of music/sequencer.cpp: tick length, rows and orders, pattern breaks, the wrap,
// and what a cell's note and instrument do to its track.
#include "music/effect_types.h"
#include "music/playback.h"
#include "music/sequencer.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace kelpplay;

namespace {

// The tests reach setTempo and the mixer through this one shared Player. A test that points
// playingModule at a local Module clears it again before that module goes out of scope.
Player& player = testPlayer();

// Sweeps every BPM from 1 to 255 through setTempo alone, with no song loaded, so only the
// tick-length arithmetic is under test.
TEST(Sequencer, TickLengthForEveryBpm)
{
    // 2.5 / BPM seconds at 44100 Hz, one sample short where the single-precision tick
    // rate rounds below the exact value.
    const std::set<int> roundedDown = {1, 2, 3, 6, 49, 63, 98, 126};
    Module module{};
    player.playingModule = &module;
    for (int bpm = 1; bpm <= 255; ++bpm) {
        setTempo(player, bpm);
        // Truncated integer form of 44100 × 2.5 / BPM. BPM 125 gives 220500 / 250 = 882 and BPM
        // 128 gives 220500 / 256 = 861, which are the lengths the later tests expect.
        const int exact = 44100 * 5 / (2 * bpm);
        EXPECT_EQ(module.samplesPerTick, exact - (roundedDown.count(bpm) ? 1 : 0)) << "BPM " << bpm;
        EXPECT_EQ(module.bpm, bpm);
    }
    // BPM 0 only has to leave a tick of at least one sample; no particular length is demanded.
    setTempo(player, 0);
    EXPECT_GE(module.samplesPerTick, 1);
    // module lives on this test's stack, so the shared player must not keep pointing at it.
    player.playingModule = nullptr;
}

// Three orders with 4, 2 and 3 rows over two tracks, so one full pass is 9 rows and each order
// boundary is easy to spot.
XmSong threeOrderSong()
{
    XmSong song = basicSong(2);
    song.orders = {0, 1, 2};
    // With restartPosition 1, the wrap after order 2 lands on order 1 rather than order 0, which
    // tells the two apart in the expected rows.
    song.restartPosition = 1;
    song.patterns = {makeXmPattern(4, 2), makeXmPattern(2, 2), makeXmPattern(3, 2)};
    return song;
}

// (order, row) after each row's first tick.
std::vector<std::pair<int, int>> rowsPlayed(PlayingSong& play, int rows)
{
    std::vector<std::pair<int, int>> seen;
    for (int r = 0; r < rows; ++r) {
        // The first tick of a row already shows the new order and row, so the position is read
        // right after it.
        play.ticks(1);
        seen.emplace_back(play.module->order, play.module->row);
        // The remaining speed - 1 ticks finish the row, so each pass of the loop begins on a fresh
        // row's first tick.
        play.ticks(play.module->speed - 1);
    }
    return seen;
}

// Rows 0-3 of order 0, 0-1 of order 1 and 0-2 of order 2 make nine rows. The tenth wraps to order
// 1, row 0 because of the restart position, and the twelfth reaches order 2 again.
TEST(Sequencer, RowsLastSpeedTicksAndTheSongWrapsToTheRestartPosition)
{
    PlayingSong play(threeOrderSong());
    ASSERT_NE(play.module, nullptr);
    EXPECT_EQ(play.module->speed, 6);
    // 882 samples per tick is the length the tick-length test gives for BPM 125.
    EXPECT_EQ(play.module->samplesPerTick, 882);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1},
                                                       {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {2, 0}};
    EXPECT_EQ(rowsPlayed(play, 12), expected);
}

TEST(Sequencer, RowStaysForSpeedTicks)
{
    PlayingSong play(threeOrderSong());
    ASSERT_NE(play.module, nullptr);
    // At speed 6, six ticks stay on row 0, and the seventh tick is already the first of row 1.
    for (int t = 0; t < 6; ++t) {
        play.ticks(1);
        EXPECT_EQ(play.module->row, 0);
    }
    play.ticks(1);
    EXPECT_EQ(play.module->row, 1);
}

TEST(Sequencer, SpeedZeroMakesEveryTickARowTick)
{
    XmSong song = threeOrderSong();
    song.defaultSpeed = 0;
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    // With speed 0 every tick starts a row, so three ticks play rows 0, 1 and 2 and end on row 2.
    play.ticks(3);
    EXPECT_EQ(play.module->row, 2);
}

struct BreakCase {
    const char* name;
    int breakOrder; // order whose row 0 holds the break
    // Its two nibbles are read as decimal digits, tens then units: 0x3F gives 3 × 10 + 15 = 45,
    // and 0x10 gives 10. A row beyond the target pattern's last row, such as 99, 70, or 20 in a
    // 16-row pattern, gives row 0.
    uint8_t param;
    int nextRows;   // rows of the pattern the break goes to
    int order, row; // where play continues
};

class PatternBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PatternBreak, GoesToTheNextOrder)
{
    const BreakCase& c = GetParam();
    XmSong song = basicSong(2);
    song.orders = {0, 1};
    // The last case expects a break in the final order to land on order 0 even though
    // restartPosition is 1, unlike the plain wrap in the three-order song.
    song.restartPosition = 1;
    song.patterns = {makeXmPattern(64, 2), makeXmPattern(c.nextRows, 2)};
    // When the break is in order 1, the pattern it goes to is order 0's, so that pattern takes
    // nextRows too.
    if (c.breakOrder == 1)
        song.patterns[0] = makeXmPattern(c.nextRows, 2);
    XmPattern& withBreak = song.patterns[static_cast<size_t>(c.breakOrder)];
    // at takes the row first and the track second, as the three-track tests show, so this is row 0
    // of track 1.
    withBreak.at(0, 1) = {0, 0, 0, EffectPatternBreak, c.param};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    // For an order-0 break, row 0's six ticks plus one land on the next row's first tick. For the
    // order-1 case, order 0's 64 rows and the break row make 65 six-tick rows before that one
    // extra tick.
    play.ticks(6 * (c.breakOrder == 1 ? 65 : 1) + 1);
    EXPECT_EQ(play.module->order, c.order);
    EXPECT_EQ(play.module->row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Sequencer, PatternBreak,
                         ::testing::Values(BreakCase{"D3FIsRow45", 0, 0x3F, 64, 1, 45},
                                           BreakCase{"D99IsRow0", 0, 0x99, 64, 1, 0},
                                           BreakCase{"D70IsRow0", 0, 0x70, 64, 1, 0},
                                           BreakCase{"D10IsRow10", 0, 0x10, 64, 1, 10},
                                           BreakCase{"RowBeyondNextPatternIsRow0", 0, 0x20, 16, 1, 0},
                                           BreakCase{"LastRowOfNextPattern", 0, 0x15, 16, 1, 15},
                                           BreakCase{"InLastOrderGoesToOrder0", 1, 0x02, 64, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Breaks to rows 5 and 7 sit in tracks 0 and 2 of the same row; landing on row 7 shows the later
// track's break replaces the earlier one. orders {0, 0} plays the one pattern twice so that an
// order 1 exists.
TEST(Sequencer, LastTrackBreakingWins)
{
    XmSong song = basicSong(3);
    song.orders = {0, 0};
    song.patterns[0].at(0, 0) = {0, 0, 0, EffectPatternBreak, 0x05};
    song.patterns[0].at(0, 2) = {0, 0, 0, EffectPatternBreak, 0x07};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(7);
    EXPECT_EQ(play.module->order, 1);
    EXPECT_EQ(play.module->row, 7);
}

// ---------------------------------------------------------------------------------------
// Notes and instruments
// ---------------------------------------------------------------------------------------
XmSong twoInstrumentSong()
{
    // The two instruments differ in their first sample: volume 40 and panning 60, against volume
    // 20, panning 200 and relativeNote 12. Cells name them 1 and 2, and channels hold them as 0
    // and 1.
    XmSong song = basicSong(1, 2000);
    song.instruments[0].samples[0].volume = 40;
    song.instruments[0].samples[0].panning = 60;
    song.instruments.push_back(song.instruments[0]);
    song.instruments[1].samples[0].volume = 20;
    song.instruments[1].samples[0].panning = 200;
    song.instruments[1].samples[0].relativeNote = 12;
    return song;
}

// Note 61 plays on instrument 2's sample: note 60, realNote 60 + 12 = 72, and period 7680 - 64 ×
// 72 = 3072. The volume of 10 from row 1 survives, while panning stays at the instrument's 200.
TEST(Sequencer, NoteWithoutInstrumentRetriggersTheCurrentOneKeepingVolume)
{
    XmSong song = twoInstrumentSong();
    song.patterns[0].at(0, 0) = {49, 2, 0, 0, 0};
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectSetVolume, 10}; // volume 10
    song.patterns[0].at(2, 0) = {61, 0, 0, 0, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    // Twelve ticks play rows 0 and 1; the next tick is the first of row 2.
    play.ticks(12);
    // Mixing one tick's worth of samples moves the voice, so a position of 0 afterwards shows a
    // restart rather than an untouched voice.
    mixVoices(player, player.mixBuffer, 882);
    ASSERT_GT(play.channel().voice->position, 0);
    play.ticks(1);
    MusicChannel& ch = play.channel();
    EXPECT_EQ(ch.instrument, 1);
    EXPECT_EQ(ch.note, 60);
    EXPECT_EQ(ch.volume, 10);
    EXPECT_EQ(ch.panning, 200);
    EXPECT_EQ(ch.realNote, 72);
    EXPECT_EQ(ch.period, 7680 - 64 * 72);
    EXPECT_EQ(ch.voice->index, 32); // restarted on the twin voice
    EXPECT_EQ(ch.voice->position, 0);
}

// Row 1 names instrument 1 with no note. Volume and panning return to the sample's 40 and 60 and
// fadeout returns to 65536, but the voice keeps its position.
TEST(Sequencer, InstrumentWithoutNoteResetsButDoesNotRetrigger)
{
    XmSong song = twoInstrumentSong();
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectSetVolume, 10};
    song.patterns[0].at(1, 0) = {0, 1, 0, 0, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(6);
    // Six ticks of mixing at 882 samples each move the voice forward, so an unchanged position
    // later proves there was no retrigger.
    for (int i = 0; i < 6; ++i)
        mixVoices(player, player.mixBuffer, 882);
    const int32_t position = play.channel().voice->position;
    EXPECT_GT(position, 0);
    EXPECT_EQ(play.channel().volume, 10);
    play.ticks(1);
    EXPECT_EQ(play.channel().volume, 40);
    EXPECT_EQ(play.channel().panning, 60);
    EXPECT_EQ(play.channel().fadeoutVolume, 65536);
    EXPECT_EQ(play.channel().voice->position, position);
}

// With a tone portamento, the cell's instrument 2 and note 61 do not replace the channel's.
// Instrument, note, sample and period 4608 (7680 - 64 × 48) all stay. Only notePeriod takes the
// new note, using the old sample's tuning, and volume resets to the old sample's 40, not the new
// instrument's 20.
TEST(Sequencer, PortamentoCellKeepsNoteInstrumentSampleAndPeriod)
{
    XmSong song = twoInstrumentSong();
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    song.patterns[0].at(1, 0) = {61, 2, 0, EffectTonePortamento, 0x10};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(6);
    const Sample* sample = play.channel().sample;
    play.ticks(1);
    MusicChannel& ch = play.channel();
    EXPECT_EQ(ch.instrument, 0);
    EXPECT_EQ(ch.note, 48);
    EXPECT_EQ(ch.sample, sample);
    EXPECT_EQ(ch.period, 4608);
    EXPECT_EQ(ch.notePeriod, 7680 - 64 * 60); // the new note with the current sample's tuning
    EXPECT_EQ(ch.volume, 40);                 // reset from the current sample
    EXPECT_EQ(ch.flags & NoteTrigger, 0);
}

// The effect-5 cell carries no speed of its own, so the 16 from row 0's volume column drives it.
// On tick 7, row 1's first tick, the period is unmoved and the same voice plays on. By tick 8 it
// has dropped by 64 toward 3840.
TEST(Sequencer, EffectFiveSlidesToTheNewNoteWithoutRestarting)
{
    XmSong song = twoInstrumentSong();
    song.patterns[0].at(0, 0) = {49, 1, 0xF1, 0, 0}; // tone portamento speed 16
    song.patterns[0].at(1, 0) = {61, 0, 0, EffectTonePortamentoVolumeSlide, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(7);
    EXPECT_EQ(play.channel().period, 4608);
    EXPECT_EQ(play.channel().flags & NoteTrigger, 0);
    EXPECT_EQ(play.channel().voice->index, 0); // the old note goes on
    play.ticks(1);
    EXPECT_EQ(play.channel().period, 4608 - 64);
}

TEST(Sequencer, KeyOffWithoutEnvelopeSilencesAtOnce)
{
    // Both forms of key-off, note 97 and the key-off effect, are run through the same checks.
    for (const XmCell keyOff : {XmCell{97, 0, 0, 0, 0}, XmCell{0, 0, 0, EffectKeyOff, 0}}) {
        XmSong song = twoInstrumentSong();
        song.instruments[0].fadeout = 100;
        song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
        song.patterns[0].at(1, 0) = keyOff;
        PlayingSong play(song);
        ASSERT_NE(play.module, nullptr);
        play.ticks(7);
        EXPECT_EQ(play.channel().keyOff, 1);
        EXPECT_EQ(play.channel().volumeEnvelope.value, 0);
        // Fadeout subtracts twice the instrument's fadeout each tick, starting on the key-off
        // tick: 100 gives 65536 - 200 after tick 7. With no envelope, the volume is 0 at once.
        EXPECT_EQ(play.channel().fadeoutVolume, 65536 - 200);
        EXPECT_EQ(play.channel().voice->volume, 0);
    }
}

TEST(Sequencer, KeyOffWithEnvelopeReleasesTheSustainAndFades)
{
    XmSong song = twoInstrumentSong();
    song.instruments[0].fadeout = 1000;
    // Envelope points (0, 64), (2, 32) and (10, 0); until key-off the value holds at 32.
    song.instruments[0].volumeEnvelope = {{{0, 64}, {2, 32}, {10, 0}}, -1, 1, 0, 0, 1 | 2};
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    song.patterns[0].at(1, 0) = {97, 0, 0, 0, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(6);
    EXPECT_EQ(play.channel().volumeEnvelope.value, 32); // held at the sustain point
    play.ticks(1);
    EXPECT_EQ(play.channel().fadeoutVolume, 65536 - 2000);
    play.ticks(1);
    // Once released, the envelope follows the line from 32 at x 2 to 0 at x 10, losing 4 per tick,
    // so one tick later it reads 28. A fadeout of 1000 takes 2000 per tick: 65536 - 2000 after the
    // key-off tick, then 65536 - 4000.
    EXPECT_EQ(play.channel().volumeEnvelope.value, 28); // left the sustain point
    EXPECT_EQ(play.channel().fadeoutVolume, 65536 - 4000);
}

TEST(Sequencer, InstrumentAndKeyOffInOneCellEndReleased)
{
    XmSong song = twoInstrumentSong();
    // Key-off note 97 and instrument 1 in the song's very first cell still leave the track
    // released after one tick.
    song.patterns[0].at(0, 0) = {97, 1, 0, 0, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(1);
    EXPECT_EQ(play.channel().keyOff, 1);
}

// Instrument 9 is past the two defined. The channel keeps the sample it had, while its voice is
// given emptySample and plays nothing.
TEST(Sequencer, InstrumentBeyondTheCountPlaysSilence)
{
    XmSong song = twoInstrumentSong();
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    song.patterns[0].at(1, 0) = {49, 9, 0, 0, 0};
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    play.ticks(6);
    const Sample* kept = play.channel().sample;
    play.ticks(1);
    EXPECT_EQ(play.channel().sample, kept);
    EXPECT_EQ(play.channel().voice->sample, &emptySample);
}

// ---------------------------------------------------------------------------------------
// The song's moves: speed and tempo, jumps, loops and delays, over whole songs
// ---------------------------------------------------------------------------------------
// (order, row) of every tick.
std::vector<std::pair<int, int>> ticksPlayed(const XmSong& song, int ticks)
{
    PlayingSong play(song);
    std::vector<std::pair<int, int>> seen;
    for (int t = 0; t < ticks; ++t) {
        play.ticks(1);
        seen.emplace_back(play.module->order, play.module->row);
    }
    return seen;
}

// (order, row) of each row as it starts, over `ticks` ticks.
std::vector<std::pair<int, int>> rowStarts(const XmSong& song, int ticks)
{
    PlayingSong play(song);
    std::vector<std::pair<int, int>> seen;
    for (int t = 0; t < ticks; ++t) {
        // A row starts on a tick when the tick counter is 0 and no pattern delay is pending. This
        // is checked before the tick, but the position is read after it, because the tick itself
        // moves to the new row.
        const bool starts = play.module->tick == 0 && play.module->patternDelay == 0;
        play.ticks(1);
        if (starts)
            seen.emplace_back(play.module->order, play.module->row);
    }
    return seen;
}

// Speed 3 on row 1 and BPM 128 on row 2 each take effect in their own row. Row 0 keeps 6 ticks,
// row 1 takes 3, and row 2 already runs at 220500 / 256 = 861 samples per tick. The 0 on row 3
// leaves the speed at 3.
TEST(Sequencer, SpeedAndTempoChangeAtTheRowTheyAreIn)
{
    XmSong song = basicSong(2);
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectSpeedTempo, 3};
    song.patterns[0].at(2, 1) = {0, 0, 0, EffectSpeedTempo, 128};
    song.patterns[0].at(3, 0) = {0, 0, 0, EffectSpeedTempo, 0}; // ignored
    PlayingSong play(song);
    play.ticks(6);
    EXPECT_EQ(play.module->row, 0);
    play.ticks(3);
    EXPECT_EQ(play.module->row, 1);
    EXPECT_EQ(play.module->samplesPerTick, 882);
    play.ticks(1);
    EXPECT_EQ(play.module->row, 2);
    EXPECT_EQ(play.module->bpm, 128);
    EXPECT_EQ(play.module->samplesPerTick, 861);
    play.ticks(3);
    EXPECT_EQ(play.module->row, 3);
    EXPECT_EQ(play.module->speed, 3);
}

// Four 4-row orders at speed 1, so every tick is one row and rowStarts records one row per tick.
XmSong fourOrderSong()
{
    XmSong song = basicSong(2);
    song.orders = {0, 1, 2, 3};
    song.patterns = {makeXmPattern(4, 2), makeXmPattern(4, 2), makeXmPattern(4, 2), makeXmPattern(4, 2)};
    song.defaultSpeed = 1;
    return song;
}

struct MoveCase {
    const char* name;
    // Holds one pair: the cell for track 0, then the cell for track 1.
    std::vector<std::pair<XmCell, XmCell>> row1; // the two tracks of order 0, row 1
    std::vector<std::pair<int, int>> next;       // the rows after it
};

class SongMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SongMove, FromRowOneOfOrderZero)
{
    XmSong song = fourOrderSong();
    song.patterns[0].at(1, 0) = GetParam().row1[0].first;
    song.patterns[0].at(1, 1) = GetParam().row1[0].second;
    // The first two row starts are order 0's rows 0 and 1, where the move sits; only the rows
    // after them are compared.
    const std::vector<std::pair<int, int>> seen =
        rowStarts(song, 2 + static_cast<int>(GetParam().next.size()));
    EXPECT_EQ(std::vector(seen.begin() + 2, seen.end()), GetParam().next);
}

// A jump goes to row 0 of its order, and order 9, past the four orders, goes to order 0. A break
// in a later track than a jump keeps its row, while a jump in a later track resets to row 0. An
// E6x with no E60 goes back to row 0, and a loop beside a later-track break yields the break's
// row.
INSTANTIATE_TEST_SUITE_P(
    Sequencer, SongMove,
    ::testing::Values(
        MoveCase{"PositionJump", {{{0, 0, 0, EffectPositionJump, 2}, {}}}, {{2, 0}, {2, 1}}},
        MoveCase{"JumpThenBreakTakesTheBreaksRow",
                 {{{0, 0, 0, EffectPositionJump, 3}, {0, 0, 0, EffectPatternBreak, 0x02}}},
                 {{3, 2}, {3, 3}, {0, 0}}},
        // A jump in a later track than the break goes to row 0
        MoveCase{"BreakThenJumpGoesToRowZero",
                 {{{0, 0, 0, EffectPatternBreak, 0x02}, {0, 0, 0, EffectPositionJump, 3}}},
                 {{3, 0}, {3, 1}}},
        MoveCase{"JumpBackward", {{{0, 0, 0, EffectPositionJump, 0}, {}}}, {{0, 0}, {0, 1}, {0, 0}}},
        MoveCase{"JumpBeyondTheSongGoesToOrder0", {{{0, 0, 0, EffectPositionJump, 9}, {}}}, {{0, 0}}},
        MoveCase{
            "LoopWithBreak",
            {{{0, 0, 0, EffectExtended, ExtendedPatternLoop << 4 | 1}, {0, 0, 0, EffectPatternBreak, 0x03}}},
            {{1, 3}, {2, 0}}},
        MoveCase{"LoopToRowZero",
                 {{{0, 0, 0, EffectExtended, ExtendedPatternLoop << 4 | 2}, {}}},
                 {{0, 0}, {0, 1}, {0, 0}, {0, 1}, {0, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A loop from row 1 ends on row 2 of order 0 beside a break or jump in the other track:
// the track that comes later gives the next pattern's row.
struct LoopAndMoveCase {
    const char* name;
    // The track holding the loop start on row 1 and its end on row 2; the move goes in the other
    // track.
    int loopTrack;
    XmCell move;
    std::pair<int, int> next; // the row after order 0, row 2
};

class LoopAndMoveOnOneRow : public ::testing::TestWithParam<LoopAndMoveCase> {};

TEST_P(LoopAndMoveOnOneRow, TheLaterTrackGivesTheRow)
{
    XmSong song = fourOrderSong();
    const int loopTrack = GetParam().loopTrack;
    // patternLoopCell(0) marks the loop start, and patternLoopCell(1) asks for one repeat.
    song.patterns[0].at(1, loopTrack) = patternLoopCell(0);
    song.patterns[0].at(2, loopTrack) = patternLoopCell(1);
    song.patterns[0].at(2, 1 - loopTrack) = GetParam().move;
    // Order 0 never repeats rows 1-2, because the move always leaves the pattern. Only the row it
    // lands on depends on which track comes later.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, GetParam().next};
    EXPECT_EQ(rowStarts(song, 4), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sequencer, LoopAndMoveOnOneRow,
    ::testing::Values(LoopAndMoveCase{"BreakThenLoop", 1, {0, 0, 0, EffectPatternBreak, 0x03}, {1, 1}},
                      LoopAndMoveCase{"LoopThenBreak", 0, {0, 0, 0, EffectPatternBreak, 0x03}, {1, 3}},
                      LoopAndMoveCase{"JumpThenLoop", 1, {0, 0, 0, EffectPositionJump, 2}, {2, 1}},
                      LoopAndMoveCase{"LoopThenJump", 0, {0, 0, 0, EffectPositionJump, 2}, {2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sequencer, PatternLoopsPerTrackAndNested)
{
    XmSong song = fourOrderSong();
    song.orders = {0, 1};
    song.patterns[0] = makeXmPattern(6, 2);
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4}; // loop from row 1
    song.patterns[0].at(2, 1) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4}; // inner loop from row 2
    song.patterns[0].at(3, 1) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4 | 1}; // rows 2-3 twice
    song.patterns[0].at(4, 0) = {0, 0, 0, EffectExtended, ExtendedPatternLoop << 4 | 1}; // rows 1-4 twice
    // The next pattern starts at the row the last loop went back to.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 2},
                                                       {0, 3}, {0, 4}, {0, 1}, {0, 2}, {0, 3},
                                                       {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}};
    // The outer loop over rows 1-4 runs twice, and within each pass the inner rows 2-3 run twice.
    // That gives 0, 1, 2, 3, 2, 3, 4, then 1, 2, 3, 2, 3, 4, 5, so the inner count starts afresh
    // on the second outer pass.
    EXPECT_EQ(rowStarts(song, 15), expected);
}

// Two loops ending on one row: each track counts its own repeats, and of the tracks that
// go back, the last one's start row wins.
TEST(Sequencer, TwoLoopsEndingOnOneRowCountApart)
{
    XmSong song = fourOrderSong();
    song.patterns[0].at(0, 0) = patternLoopCell(0);
    song.patterns[0].at(1, 1) = patternLoopCell(0);
    song.patterns[0].at(2, 0) = patternLoopCell(1); // rows 0-2 twice
    song.patterns[0].at(2, 1) = patternLoopCell(2); // rows 1-2 three times
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 1},
                                                       {0, 2}, {0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 2},
                                                       {0, 1}, {0, 2}, {0, 3}, {1, 1}};
    // Row 2 is reached six times. Track 1 goes back on passes 1, 2, 4 and 5, and track 0 on 1, 3
    // and 5; when both go back, track 1's row 1 wins. Track 0 still counts its overridden repeat
    // on pass 5, which is why it stops on pass 6.
    EXPECT_EQ(rowStarts(song, 16), expected);
}

// A loop's start row stays with its track into later patterns, so an E6x there without
// its own E60 goes back to it: within the pattern where the row exists; past its end the
// pattern ends and the next one starts at that row where it has it, row 0 where not. The
// repeat it counted is kept for the track's next loop.
struct CarriedLoopCase {
    const char* name;
    int startRow;                          // of the E60 in order 0's 8-row pattern
    int thirdPatternRows;                  // of order 2's pattern
    std::vector<std::pair<int, int>> next; // the rows after order 1's E61 at row 2
};

class CarriedLoopStart : public ::testing::TestWithParam<CarriedLoopCase> {};

TEST_P(CarriedLoopStart, GoesBackToTheOldRow)
{
    XmSong song = fourOrderSong();
    song.patterns[0] = makeXmPattern(8, 2);
    song.patterns[2] = makeXmPattern(GetParam().thirdPatternRows, 2);
    song.patterns[0].at(GetParam().startRow, 0) = patternLoopCell(0);
    song.patterns[1].at(2, 0) = patternLoopCell(1);
    song.patterns[3].at(1, 0) = patternLoopCell(1); // the repeat is spent: no loop
    // Eleven row starts are order 0's eight rows plus order 1's rows 0 to 2, the last of which
    // holds the E61.
    const std::vector<std::pair<int, int>> seen =
        rowStarts(song, 11 + static_cast<int>(GetParam().next.size()));
    EXPECT_EQ(std::vector(seen.begin() + 11, seen.end()), GetParam().next);
}

// Start row 1 lies inside order 1's 4-row pattern, so play goes back there and order 2 then starts
// at row 1. Start row 6 lies past it, so order 1 ends and order 2 starts at row 6 with 8 rows, or
// at row 0 with only 4.
INSTANTIATE_TEST_SUITE_P(
    Sequencer, CarriedLoopStart,
    ::testing::Values(CarriedLoopCase{"WithinThePattern", 1, 8, {{1, 1}, {1, 2}, {1, 3}, {2, 1}}},
                      CarriedLoopCase{"PastItsEnd", 6, 8, {{2, 6}, {2, 7}, {3, 0}, {3, 1}, {3, 2}}},
                      CarriedLoopCase{"PastTheNextOnesEndToo", 6, 4, {{2, 0}, {2, 1}, {2, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sequencer, PatternDelayRepeatsTheRowWithoutItsNotes)
{
    XmSong song = basicSong(1, 40000);
    song.defaultSpeed = 2;
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectExtended, ExtendedPatternDelay << 4 | 2};
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectVolumeSlide, 0x01};
    // At speed 2 with a pattern delay of 2, row 0 lasts 2 × (1 + 2) = 6 ticks before row 1 starts.
    const std::vector<std::pair<int, int>> rows = ticksPlayed(song, 8);
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 0}, {0, 0}, {0, 0},
                                                       {0, 0}, {0, 0}, {0, 1}, {0, 1}};
    EXPECT_EQ(rows, expected);
    PlayingSong play(song);
    play.ticks(1);
    // Only the first of row 0's six ticks triggers the note; the delayed repeats run the row
    // without it.
    EXPECT_NE(play.channel().flags & NoteTrigger, 0);
    for (int t = 1; t < 6; ++t) {
        play.ticks(1);
        EXPECT_EQ(play.channel().flags & NoteTrigger, 0) << "tick " << t;
    }
}

// The global-volume effect sits in track 2, after both notes, yet the voices of tracks 0 and 1
// already carry it on the same first tick.
TEST(Sequencer, GlobalVolumeReachesEveryTrackInTheSameTick)
{
    XmSong song = basicSong(3);
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    song.patterns[0].at(0, 1) = {49, 1, 0, 0, 0};
    song.patterns[0].at(0, 2) = {0, 0, 0, EffectGlobalVolume, 0x20};
    PlayingSong play(song);
    play.ticks(1);
    EXPECT_EQ(play.channel(0).voice->volume, 63);
    EXPECT_EQ(play.channel(1).voice->volume, 63);
}

} // namespace
