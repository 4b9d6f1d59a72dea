// Tests of music/effects.cpp: the volume column, the effect subset, vibrato and tone
// portamento, on single channels and through the sequencer.
#include "music/effects.h"

#include "music/effect_types.h"
#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

struct VolumeColumnCase {
    uint8_t byte;
    int32_t volumeBefore, panningBefore;
    int32_t volumeAfterRow, panningAfterRow;
    int32_t volumeAfterTick, panningAfterTick;
};

class VolumeColumn : public ::testing::TestWithParam<VolumeColumnCase> {};

TEST_P(VolumeColumn, RowThenTick)
{
    const VolumeColumnCase& c = GetParam();
    MusicChannel channel{};
    channel.volume = c.volumeBefore;
    channel.panning = c.panningBefore;
    volumeColumnRow(&channel, c.byte);
    EXPECT_EQ(channel.volume, c.volumeAfterRow);
    EXPECT_EQ(channel.panning, c.panningAfterRow);
    volumeColumnTick(&channel, c.byte, true);
    EXPECT_EQ(channel.volume, c.volumeAfterTick);
    EXPECT_EQ(channel.panning, c.panningAfterTick);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, VolumeColumn,
    ::testing::Values(VolumeColumnCase{0x10, 30, 9, 0, 9, 0, 9},     // set 0
                      VolumeColumnCase{0x50, 30, 9, 64, 9, 64, 9},   // set 64
                      VolumeColumnCase{0x51, 30, 9, 30, 9, 30, 9},   // nothing
                      VolumeColumnCase{0x0F, 30, 9, 30, 9, 30, 9},   // nothing
                      VolumeColumnCase{0x65, 7, 9, 2, 9, 0, 9},      // slide down, not below 0
                      VolumeColumnCase{0x63, 96, 9, 93, 9, 90, 9},   // slide down from above 64
                      VolumeColumnCase{0x84, 96, 9, 92, 9, 92, 9},   // fine down from above 64
                      VolumeColumnCase{0x7A, 50, 9, 60, 9, 64, 9},   // slide up, not above 64
                      VolumeColumnCase{0x83, 30, 9, 27, 9, 27, 9},   // fine down: row only
                      VolumeColumnCase{0x9F, 60, 9, 64, 9, 64, 9},   // fine up: row only
                      VolumeColumnCase{0xC4, 30, 9, 30, 64, 30, 64}, // set panning 16 x 4
                      VolumeColumnCase{0xD5, 30, 3, 30, -2, 30, -7}, // panning slide, unclamped
                      VolumeColumnCase{0xE8, 30, 250, 30, 258, 30, 266}));

TEST(Effects, VolumeColumnVibratoAndTonePortamento)
{
    MusicChannel channel{};
    volumeColumnRow(&channel, 0xA5);
    EXPECT_EQ(channel.vibratoSpeed, 5);
    volumeColumnRow(&channel, 0xB7);
    EXPECT_EQ(channel.vibratoDepth, 7);
    EXPECT_EQ(channel.periodOffset, 0); // depth alone does not move the pitch at the row
    volumeColumnTick(&channel, 0xB9, true);
    EXPECT_EQ(channel.vibratoDepth, 9);
    EXPECT_EQ(channel.vibratoPosition, 5);

    channel.period = 4000;
    channel.notePeriod = 4200;
    channel.flags = NoteTrigger;
    volumeColumnRow(&channel, 0xF2);
    EXPECT_EQ(channel.portaSpeed, 32);
    EXPECT_EQ(channel.portaTarget, 4200);
    EXPECT_EQ(channel.flags & NoteTrigger, 0);
    volumeColumnTick(&channel, 0xF2, true);
    EXPECT_EQ(channel.period, 4128);
}

struct VibratoCase {
    int8_t position;
    uint8_t depth;
    int32_t offset;
};

class Vibrato : public ::testing::TestWithParam<VibratoCase> {};

TEST_P(Vibrato, OffsetFromPhaseAndDepth)
{
    MusicChannel channel{};
    channel.vibratoPosition = GetParam().position;
    channel.vibratoDepth = GetParam().depth;
    applyVibrato(&channel, true);
    EXPECT_EQ(channel.periodOffset, GetParam().offset);
    EXPECT_NE(channel.flags & UpdateFrequency, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, Vibrato,
                         ::testing::Values(VibratoCase{8, 15, -84}, VibratoCase{16, 15, -116},
                                           VibratoCase{-8, 15, 84}, VibratoCase{0, 15, 0},
                                           VibratoCase{-32, 15, 0}, VibratoCase{16, 1, -4}));

TEST(Effects, VibratoPhaseWrapsWithinMinus32To31)
{
    MusicChannel channel{};
    channel.vibratoSpeed = 15;
    const int8_t expected[] = {15, 30, -19, -4, 11, 26, -23};
    for (int8_t position : expected) {
        advanceVibrato(&channel);
        EXPECT_EQ(channel.vibratoPosition, position);
    }
}

TEST(Effects, TonePortamentoStopsExactlyOnTheTarget)
{
    MusicChannel channel{};
    channel.portaSpeed = 0x10;
    channel.period = 4608;
    channel.portaTarget = 4608 - 64 * 2 - 10;
    const int32_t expected[] = {4544, 4480, 4470, 4470};
    for (int32_t period : expected) {
        tonePortamento(&channel, true);
        EXPECT_EQ(channel.period, period);
    }
    channel.portaTarget = 4500;
    tonePortamento(&channel, true);
    EXPECT_EQ(channel.period, 4500);
}

// Period and offset of track 0 at each tick of a row holding `cell`, after a C-4 note.
std::vector<std::pair<int32_t, int32_t>> periodsDuring(XmCell cell, int rows = 1)
{
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    for (int r = 1; r <= rows; ++r)
        song.patterns[0].at(r, 0) = cell;
    PlayingSong play(song);
    play.ticks(6);
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (int t = 0; t < 6 * rows; ++t) {
        play.ticks(1);
        seen.emplace_back(play.channel().period, play.channel().periodOffset);
    }
    return seen;
}

TEST(Effects, ArpeggioCyclesBaseAndTheTwoSemitones)
{
    const auto seen = periodsDuring({0, 0, 0, 0, 0x47});
    const int32_t offsets[] = {0, 256, 448, 0, 256, 448};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(seen[static_cast<size_t>(t)].first, 4608);
        EXPECT_EQ(seen[static_cast<size_t>(t)].second, offsets[t]) << "tick " << t;
    }
    for (const auto& [period, offset] : periodsDuring({0, 0, 0, 0, 0}))
        EXPECT_EQ(offset, 0);
}

TEST(Effects, PortamentoUpStopsAt56AndRemembersItsSpeed)
{
    auto seen = periodsDuring({0, 0, 0, EffectPortamentoUp, 0x40});
    EXPECT_EQ(seen[1].first, 4608 - 256);
    EXPECT_EQ(seen[5].first, 4608 - 5 * 256);
    seen = periodsDuring({0, 0, 0, EffectPortamentoUp, 0xFF}, 2);
    EXPECT_EQ(seen.back().first, 56);
    // 100 after 104: keeps sliding by 16 period units a tick
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectPortamentoUp, 0x04};
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectPortamentoUp, 0x00};
    PlayingSong play(song);
    play.ticks(8);
    EXPECT_EQ(play.channel().period, 4608 - 5 * 16 - 16);
}

TEST(Effects, PortamentoDownHasNoAudibleLimit)
{
    const auto seen = periodsDuring({0, 0, 0, EffectPortamentoDown, 0xFF}, 20);
    EXPECT_EQ(seen.back().first, 4608 + 100 * 4 * 255);
}

TEST(Effects, VolumeSlideUpWinsAndRepeatsItsMemory)
{
    XmSong song = basicSong(1, 4000);
    song.instruments[0].samples[0].volume = 10;
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectVolumeSlide, 0x34};
    song.patterns[0].at(1, 0) = {0, 0, 0, EffectVolumeSlide, 0x00};
    song.patterns[0].at(2, 0) = {0, 0, 0, EffectVolumeSlide, 0x0F};
    PlayingSong play(song);
    play.ticks(6);
    EXPECT_EQ(play.channel().volume, 25);
    play.ticks(6);
    EXPECT_EQ(play.channel().volume, 40);
    play.ticks(6);
    EXPECT_EQ(play.channel().volume, 0);
}

TEST(Effects, SetVolumeIsNotClampedAndTheVoiceCanExceed127)
{
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectSetVolume, 0x80};
    PlayingSong play(song);
    play.ticks(1);
    EXPECT_EQ(play.channel().volume, 128);
    EXPECT_GT(play.channel().voice->volume, 127);
}

TEST(Effects, SetPanning)
{
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectSetPanning, 0x30};
    PlayingSong play(song);
    play.ticks(1);
    EXPECT_EQ(play.channel().panning, 0x30);
    EXPECT_EQ(play.channel().voice->panning, 0x30);
}

// ---------------------------------------------------------------------------------------
// Tick by tick: one track, speed 6 unless a case sets another, from tick 0 of row 0.
// ---------------------------------------------------------------------------------------
enum class Watch {
    HeardPeriod, // period with this tick's pitch offset, as a period
    Volume,      // the volume this tick plays at (tremolo, tremor)
    Panning,     // the voice's final panning
    Envelope,    // the volume envelope's value
    Trigger,     // 1 when the tick starts the note again
    Position,    // the voice's play position right after the tick; -1 when silent
    Global,      // the song's global volume
};

struct TickCase {
    const char* name;
    std::vector<XmCell> rows; // track 0 of rows 0, 1, ...
    Watch watch;
    std::vector<int32_t> expected;
    std::function<void(XmSong&)> setUp = nullptr;
};

int32_t watched(const PlayingSong& play, Watch watch)
{
    const MusicChannel& channel = player.musicChannels[0];
    const bool linear = play.module->flags & linearFrequencies;
    switch (watch) {
    case Watch::HeardPeriod:
        return channel.period + (linear ? -channel.periodOffset : channel.periodOffset);
    case Watch::Volume:
        return tickVolume(&channel);
    case Watch::Panning:
        return channel.voice->panning;
    case Watch::Envelope:
        return channel.volumeEnvelope.value;
    case Watch::Trigger:
        return (channel.flags & NoteTrigger) ? 1 : 0;
    case Watch::Position:
        return channel.voice->sample ? channel.voice->position : -1;
    case Watch::Global:
        return play.module->globalVolume;
    }
    return 0;
}

class EffectTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(EffectTicks, EveryTick)
{
    const TickCase& c = GetParam();
    XmSong song = basicSong(1, 12000);
    for (size_t r = 0; r < c.rows.size(); ++r)
        song.patterns[0].at(static_cast<int>(r), 0) = c.rows[r];
    if (c.setUp)
        c.setUp(song);
    PlayingSong play(song);
    ASSERT_NE(play.module, nullptr);
    std::vector<int32_t> seen;
    for (size_t t = 0; t < c.expected.size(); ++t) {
        play.ticks(1);
        seen.push_back(watched(play, c.watch));
    }
    EXPECT_EQ(seen, c.expected);
}

constexpr uint8_t E(uint8_t sub, uint8_t y)
{
    return static_cast<uint8_t>(sub << 4 | y);
}

void amiga(XmSong& song)
{
    song.flags = 0;
}

// A square automatic vibrato.
void autoVibrato(XmSong& song, uint8_t depth, uint8_t sweep, uint8_t rate)
{
    XmInstrument& instrument = song.instruments[0];
    instrument.vibratoType = 1;
    instrument.vibratoDepth = depth;
    instrument.vibratoSweep = sweep;
    instrument.vibratoRate = rate;
}

// clang-format off
const TickCase tickCases[] = {
    // Amiga table: C-4 1712, E-4 1356, G-4 1140 (the format's table, x 4); the arpeggio
    // counts back from the row's end
    {"AmigaArpeggio", {{49, 1, 0, EffectArpeggio, 0x47}}, Watch::HeardPeriod,
     {1712, 1140, 1356, 1712, 1140, 1356}, amiga},
    {"AmigaArpeggioAtSpeed5", {{49, 1, 0, EffectArpeggio, 0x47}}, Watch::HeardPeriod,
     {1712, 1356, 1712, 1140, 1356},
     [](XmSong& song) { song.flags = 0; song.defaultSpeed = 5; }},
    // A#-7 (120) an octave up stops at B-7 with the highest finetune (107)
    {"AmigaArpeggioStopsAtTheTableTop", {{95, 1, 0, EffectArpeggio, 0x0C}}, Watch::HeardPeriod,
     {120, 107, 120, 120, 107, 120}, amiga},
    {"AmigaPortamentoUp", {{49, 1, 0, EffectPortamentoUp, 0x08}}, Watch::HeardPeriod,
     {1712, 1680, 1648, 1616, 1584, 1552}, amiga},
    {"AmigaFinetune", {{49, 1, 0, EffectExtended, E(ExtendedFinetune, 0)}}, Watch::HeardPeriod, {1814}, amiga},
    {"AmigaVibratoGoesDownFirst", {{49, 1, 0, EffectVibrato, 0x8F}}, Watch::HeardPeriod,
     {1712, 1712, 1712 + 84, 1712 + 116}, amiga},
    {"LinearFinetune", {{49, 1, 0, EffectExtended, E(ExtendedFinetune, 0xC)}}, Watch::HeardPeriod, {4608 - 32}},
    // E1, E2: once at tick 0, 4 units a step, with their own memories
    {"FinePortamentoUp",
     {{49, 1, 0, EffectExtended, E(ExtendedFinePortamentoUp, 4)}, {0, 0, 0, EffectExtended, E(ExtendedFinePortamentoUp, 0)}},
     Watch::HeardPeriod, {4592, 4592, 4592, 4592, 4592, 4592, 4576, 4576}},
    {"FinePortamentoDown",
     {{49, 1, 0, EffectExtended, E(ExtendedFinePortamentoDown, 2)}, {0, 0, 0, EffectExtended, E(ExtendedFinePortamentoDown, 0)}},
     Watch::HeardPeriod, {4616, 4616, 4616, 4616, 4616, 4616, 4624}},
    // X1, X2: once at tick 0, 1 unit a step
    {"ExtraFinePortamento",
     {{49, 1, 0, EffectExtraFinePortamento, 0x13}, {0, 0, 0, EffectExtraFinePortamento, 0x10},
      {0, 0, 0, EffectExtraFinePortamento, 0x25}},
     Watch::HeardPeriod, {4605, 4605, 4605, 4605, 4605, 4605, 4602, 4602, 4602, 4602, 4602, 4602, 4607}},
    // Glissando: the period slides, what is heard moves in semitones
    {"Glissando",
     {{49, 1, 0, EffectExtended, E(ExtendedGlissando, 1)}, {61, 0, 0, EffectTonePortamento, 0x0C}},
     Watch::HeardPeriod, {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4544, 4480, 4480, 4416, 4352}},
    // Vibrato waveforms (E4x), depth 15
    {"SquareVibrato",
     {{49, 1, 0, EffectExtended, E(ExtendedVibratoWaveform, 2)}, {0, 0, 0, EffectVibrato, 0x8F}},
     Watch::HeardPeriod,
     {4608, 4608, 4608, 4608, 4608, 4608, 4724, 4724, 4724, 4724, 4724, 4492}},
    {"RampVibrato",
     {{49, 1, 0, EffectExtended, E(ExtendedVibratoWaveform, 1)}, {0, 0, 0, EffectVibrato, 0x8F}},
     Watch::HeardPeriod,
     {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4636, 4668, 4696, 4492}},
    // 5: tone portamento from memory plus the volume slide; the note does not start again
    {"TonePortamentoAndVolumeSlide",
     {{49, 1, 0xF1, EffectSetVolume, 0x20}, {61, 0, 0, EffectTonePortamentoVolumeSlide, 0x02}},
     Watch::HeardPeriod, {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4544, 4480, 4416, 4352, 4288}},
    {"TonePortamentoAndVolumeSlideVolume",
     {{49, 1, 0xF1, EffectSetVolume, 0x20}, {61, 0, 0, EffectTonePortamentoVolumeSlide, 0x02}},
     Watch::Volume, {32, 32, 32, 32, 32, 32, 32, 30, 28, 26, 24, 22}},
    {"TonePortamentoAndVolumeSlideDoesNotRestart",
     {{49, 1, 0, 0, 0}, {61, 0, 0, EffectTonePortamentoVolumeSlide, 0x00}}, Watch::Trigger,
     {1, 0, 0, 0, 0, 0, 0}},
    // 6: vibrato from memory plus the volume slide
    {"VibratoAndVolumeSlide",
     {{49, 1, 0x30, EffectVibrato, 0x8F}, {0, 0, 0, EffectVibratoVolumeSlide, 0x20}}, Watch::Volume,
     {32, 32, 32, 32, 32, 32, 32, 34, 36, 38, 40, 42}},
    {"VibratoAndVolumeSlidePitch",
     {{49, 1, 0x30, EffectVibrato, 0x8F}, {0, 0, 0, EffectVibratoVolumeSlide, 0x20}}, Watch::HeardPeriod,
     {4608, 4608, 4692, 4724, 4692, 4608, 4524, 4524, 4492, 4524, 4608, 4692}},
    // 7: tremolo (sine) around volume 32 at later ticks, its phase moving by 4; held over tick 0
    {"Tremolo", {{49, 1, 0x30, EffectTremolo, 0x44}, {0, 0, 0, EffectTremolo, 0}}, Watch::Volume,
     {32, 32, 38, 43, 46, 47, 47, 46}},
    {"SquareTremolo",
     {{49, 1, 0x30, EffectExtended, E(ExtendedTremoloWaveform, 2)}, {0, 0, 0, EffectTremolo, 0x8F}},
     Watch::Volume, {32, 32, 32, 32, 32, 32, 32, 64, 64, 64, 64, 0}},
    // The ramp's direction follows the vibrato's phase (0 here: rising in both halves)
    {"RampTremolo",
     {{49, 1, 0x30, EffectExtended, E(ExtendedTremoloWaveform, 1)}, {0, 0, 0, EffectTremolo, 0x8F}},
     Watch::Volume, {32, 32, 32, 32, 32, 32, 32, 32, 47, 62, 64, 32}},
    // T: on for x + 1 ticks, off for y + 1, counting later ticks across rows; held over tick 0
    {"Tremor", {{49, 1, 0, EffectTremor, 0x12}, {0, 0, 0, EffectTremor, 0x00}}, Watch::Volume,
     {64, 64, 64, 0, 0, 0, 0, 64, 64, 0, 0, 0}},
    // EA, EB: once at tick 0 with their own memories; EB stops at 0
    {"FineVolumeSlides",
     {{49, 1, 0x20, EffectExtended, E(ExtendedFineVolumeUp, 5)}, {0, 0, 0, EffectExtended, E(ExtendedFineVolumeUp, 0)},
      {0, 0, 0, EffectExtended, E(ExtendedFineVolumeDown, 0xF)}, {0, 0, 0, EffectExtended, E(ExtendedFineVolumeDown, 0)}},
     Watch::Volume, {21, 21, 21, 21, 21, 21, 26, 26, 26, 26, 26, 26, 11, 11, 11, 11, 11, 11, 0}},
    {"FineVolumeDownFromAbove64", {{49, 1, 0, EffectSetVolume, 0x60}, {0, 0, 0, EffectExtended, E(ExtendedFineVolumeDown, 4)}},
     Watch::Volume, {96, 96, 96, 96, 96, 96, 92}},
    // EC: the volume drops to 0 at tick x
    {"NoteCut", {{49, 1, 0, EffectExtended, E(ExtendedNoteCut, 2)}}, Watch::Volume, {64, 64, 0, 0, 0, 0}},
    {"NoteCutAtTick0", {{49, 1, 0, EffectExtended, E(ExtendedNoteCut, 0)}}, Watch::Volume, {0, 0}},
    {"NoteCutBeyondTheRow", {{49, 1, 0, EffectExtended, E(ExtendedNoteCut, 9)}}, Watch::Volume,
     {64, 64, 64, 64, 64, 64}},
    // ED: the note, its instrument and volume column start at tick x
    {"NoteDelay", {{49, 1, 0, EffectExtended, E(ExtendedNoteDelay, 3)}}, Watch::Trigger, {0, 0, 0, 1, 0, 0}},
    {"NoteDelayVolumeColumn",
     {{49, 1, 0x30, 0, 0}, {61, 0, 0x20, EffectExtended, E(ExtendedNoteDelay, 2)}}, Watch::Volume,
     {32, 32, 32, 32, 32, 32, 32, 32, 16, 16}},
    {"NoteDelayWithoutANoteReplaysTheLastNote",
     {{49, 1, 0, 0, 0}, {0, 0, 0, EffectExtended, E(ExtendedNoteDelay, 2)}}, Watch::Trigger,
     {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {"NoteDelayBeyondTheRowNeverPlays",
     {{49, 1, 0, 0, 0}, {61, 0, 0, EffectExtended, E(ExtendedNoteDelay, 7)}}, Watch::HeardPeriod,
     {4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608, 4608}},
    // E9: the note starts again every x ticks
    {"Retrigger", {{49, 1, 0, EffectExtended, E(ExtendedRetrigger, 2)}}, Watch::Trigger, {1, 0, 1, 0, 1, 0}},
    // R: every y ticks, counting across rows, with x's volume change
    {"MultiRetrigger", {{49, 1, 0x30, EffectMultiRetrigger, 0x93}, {0, 0, 0, EffectMultiRetrigger, 0x00}},
     Watch::Trigger, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1}},
    // each retrigger of a row with a volume in its volume column takes that volume again
    {"MultiRetriggerVolume", {{49, 1, 0x30, EffectMultiRetrigger, 0x93}, {0, 0, 0, EffectMultiRetrigger, 0x00}},
     Watch::Volume, {32, 32, 32, 32, 32, 32, 33, 33, 33, 34}},
    // x = 6: a half, an eighth and a sixteenth of the volume, each rounded down
    {"MultiRetriggerElevenSixteenths", {{49, 1, 0x30, 0, 0}, {0, 0, 0, EffectMultiRetrigger, 0x62}},
     Watch::Volume, {32, 32, 32, 32, 32, 32, 32, 22, 22, 14, 14, 8}},
    // 9: the note starts 256 x xx samples in, with memory; past the end it stays silent
    {"SampleOffset",
     {{49, 1, 0, EffectSampleOffset, 0x10}, {49, 0, 0, EffectSampleOffset, 0}, {49, 0, 0, 0, 0}},
     Watch::Position, {4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 4096, 0}},
    {"SampleOffsetPastTheEnd", {{49, 1, 0, EffectSampleOffset, 0x2F}}, Watch::Position, {-1}},
    {"SampleOffsetOnAPortamentoIsNotKept",
     {{49, 1, 0, 0, 0}, {61, 0, 0, EffectTonePortamento, 0}, {0, 0, 0, EffectSampleOffset, 0x10},
      {49, 0, 0, 0, 0}},
     Watch::Position, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // P: later ticks, right by x (wins) or left by y, kept within 0..255
    {"PanningSlide", {{49, 1, 0, EffectPanningSlide, 0x80}}, Watch::Panning, {128, 136, 144, 152, 160, 168}},
    {"PanningSlideStopsAtTheEdge", {{49, 1, 0xC1, EffectPanningSlide, 0x0F}}, Watch::Panning,
     {16, 1, 0, 0, 0, 0}},
    // G, H: global volume, slides at later ticks with memory
    {"GlobalVolume", {{49, 1, 0, EffectGlobalVolume, 0x50}, {0, 0, 0, EffectGlobalVolume, 0x20}},
     Watch::Global, {64, 64, 64, 64, 64, 64, 32}},
    {"GlobalVolumeSlide",
     {{49, 1, 0, EffectGlobalVolumeSlide, 0x05}, {0, 0, 0, EffectGlobalVolumeSlide, 0}}, Watch::Global,
     {64, 59, 54, 49, 44, 39, 39, 34, 29, 24, 19, 14, 14}},
    // L: the envelope goes on from tick xx
    {"EnvelopePosition", {{49, 1, 0, 0, 0}, {0, 0, 0, EffectEnvelopePosition, 5}}, Watch::Envelope,
     {64, 57, 51, 44, 38, 32, 32, 25, 19},
     [](XmSong& song) { song.instruments[0].volumeEnvelope = {{{0, 64}, {10, 0}}, -1, 0, 0, 0, 1}; }},
    // Panning envelope: 32 is the centre, moving within the room the panning leaves
    {"PanningEnvelope", {{49, 1, 0, 0, 0}}, Watch::Panning, {0, 64, 128, 192, 255, 255},
     [](XmSong& song) { song.instruments[0].panningEnvelope = {{{0, 0}, {4, 64}}, -1, 0, 0, 0, 1}; }},
    // Automatic vibrato: square, depth 8, a quarter turn a tick; then the same swept in over 4 ticks
    {"AutoVibrato", {{49, 1, 0, 0, 0}}, Watch::HeardPeriod, {4600, 4600, 4616, 4616, 4600, 4600},
     [](XmSong& song) { autoVibrato(song, 8, 0, 64); }},
    {"AutoVibratoSweep", {{49, 1, 0, 0, 0}}, Watch::HeardPeriod, {4608, 4606, 4604, 4602, 4600, 4600},
     [](XmSong& song) { autoVibrato(song, 8, 4, 0); }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Effects, EffectTicks, ::testing::ValuesIn(tickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Effects, SpeedOneRetriggerAndDelayAreSafe)
{
    XmSong song = basicSong(1, 4000);
    song.defaultSpeed = 1;
    song.patterns[0].at(0, 0) = {49, 1, 0, EffectExtended, E(ExtendedRetrigger, 1)};
    song.patterns[0].at(1, 0) = {49, 1, 0, EffectExtended, E(ExtendedNoteDelay, 1)};
    song.patterns[0].at(2, 0) = {0, 0, 0, EffectMultiRetrigger, 0x11};
    PlayingSong play(song);
    play.ticks(2);
    EXPECT_NE(play.channel().flags & NoteTrigger, NoteTrigger); // the delayed note never starts
    play.ticks(1);
    EXPECT_EQ(play.channel().volume, 63);
}

} // namespace
