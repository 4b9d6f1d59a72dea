// Tests of music/effects.cpp: the volume column, the effect subset, vibrato and tone
// portamento, on single channels and through the sequencer.
#include "music/effects.h"
#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

namespace {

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
    volumeColumnTick(&channel, c.byte);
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
    volumeColumnTick(&channel, 0xB9);
    EXPECT_EQ(channel.vibratoDepth, 9);
    EXPECT_EQ(channel.vibratoPosition, 5);

    channel.period = 4000;
    channel.notePeriod = 4200;
    channel.flags = NoteTrigger;
    volumeColumnRow(&channel, 0xF2);
    EXPECT_EQ(channel.portaSpeed, 32);
    EXPECT_EQ(channel.portaTarget, 4200);
    EXPECT_EQ(channel.flags & NoteTrigger, 0);
    volumeColumnTick(&channel, 0xF2);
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
    applyVibrato(&channel);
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
        tonePortamento(&channel);
        EXPECT_EQ(channel.period, period);
    }
    channel.portaTarget = 4500;
    tonePortamento(&channel);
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
    auto seen = periodsDuring({0, 0, 0, 1, 0x40});
    EXPECT_EQ(seen[1].first, 4608 - 256);
    EXPECT_EQ(seen[5].first, 4608 - 5 * 256);
    seen = periodsDuring({0, 0, 0, 1, 0xFF}, 2);
    EXPECT_EQ(seen.back().first, 56);
    // 100 after 104: keeps sliding by 16 period units a tick
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, 1, 0x04};
    song.patterns[0].at(1, 0) = {0, 0, 0, 1, 0x00};
    PlayingSong play(song);
    play.ticks(8);
    EXPECT_EQ(play.channel().period, 4608 - 5 * 16 - 16);
}

TEST(Effects, PortamentoDownHasNoAudibleLimit)
{
    const auto seen = periodsDuring({0, 0, 0, 2, 0xFF}, 20);
    EXPECT_EQ(seen.back().first, 4608 + 100 * 4 * 255);
}

TEST(Effects, VolumeSlideUpWinsAndRepeatsItsMemory)
{
    XmSong song = basicSong(1, 4000);
    song.instruments[0].samples[0].volume = 10;
    song.patterns[0].at(0, 0) = {49, 1, 0, 10, 0x34};
    song.patterns[0].at(1, 0) = {0, 0, 0, 10, 0x00};
    song.patterns[0].at(2, 0) = {0, 0, 0, 10, 0x0F};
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
    song.patterns[0].at(0, 0) = {49, 1, 0, 12, 0x80};
    PlayingSong play(song);
    play.ticks(1);
    EXPECT_EQ(play.channel().volume, 128);
    EXPECT_GT(play.channel().voice->volume, 127);
}

TEST(Effects, SetPanningAndIgnoredEffects)
{
    XmSong song = basicSong(1, 4000);
    song.patterns[0].at(0, 0) = {49, 1, 0, 8, 0x30};
    song.patterns[0].at(1, 0) = {0, 0, 0, 15, 0x01}; // speed: not acted on
    song.patterns[0].at(2, 0) = {0, 0, 0, 11, 0x00}; // order jump: not acted on
    PlayingSong play(song);
    play.ticks(13);
    EXPECT_EQ(play.channel().panning, 0x30);
    EXPECT_EQ(play.module->speed, 6);
    EXPECT_EQ(play.module->order, 0);
    EXPECT_EQ(play.module->row, 2);
}

} // namespace
