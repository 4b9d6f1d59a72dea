// Tests of music/voice.cpp: the combined volume, XM stereo (panning 0 left, 255 right),
// the panning envelope's share, twin voices for new notes, and the frequency update.
#include "music/voice.h"

#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

class Voice : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(player.mixChannels, 0, sizeof player.mixChannels);
        for (int i = 0; i < mixChannelCount; ++i)
            player.mixChannels[i].index = i;
        module.globalVolume = 64;
        module.flags = linearFrequencies;
        player.playingModule = &module;
        channel.voice = &player.mixChannels[3];
        channel.volume = 64;
        channel.volumeEnvelope.value = 64;
        channel.panningEnvelope.value = 32;
        channel.fadeoutVolume = 65536;
    }
    Module module{};
    MusicChannel channel{};
    Sample sample{};
};

TEST_F(Voice, FullScaleVolumeIs127)
{
    channel.panning = 0;
    channel.flags = UpdateVolume | UpdatePanning;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->volume, 127);
}

struct StereoCase {
    int32_t panning;
    int32_t left, right;
};

class Stereo : public Voice, public ::testing::WithParamInterface<StereoCase> {};

TEST_P(Stereo, PanningZeroIsLeft)
{
    channel.panning = GetParam().panning;
    channel.flags = UpdateVolume | UpdatePanning;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->leftVolume, GetParam().left);
    EXPECT_EQ(channel.voice->rightVolume, GetParam().right);
    // The volume update alone uses the same convention.
    channel.flags = UpdateVolume;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->leftVolume, GetParam().left);
    EXPECT_EQ(channel.voice->rightVolume, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Voice, Stereo,
                         ::testing::Values(StereoCase{0, 127, 0}, StereoCase{255, 0, 127},
                                           StereoCase{128, 127 * 127 / 255, 127 * 128 / 255},
                                           StereoCase{-40, 127, 0}, StereoCase{300, 0, 127}));

TEST_F(Voice, PanningEnvelopeMovesWithinTheRoomLeft)
{
    channel.panning = 100;
    channel.panningEnvelope.value = 64;
    channel.flags = UpdatePanning;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->panning, 100 + 32 * 3);
    channel.panning = 128;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->panning, 255);
    channel.panning = 240;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->panning, 240);
}

TEST_F(Voice, VolumeProductsScaleAndFade)
{
    channel.volume = 32;
    channel.volumeEnvelope.value = 32;
    channel.fadeoutVolume = 32768;
    channel.flags = UpdateVolume;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice->volume, 15); // 127.5 / 8, truncated
}

TEST_F(Voice, NewNoteWhileSoundingMovesToTheTwinAndBack)
{
    Sample other{};
    channel.period = 4608;
    channel.flags = NoteTrigger | UpdateVolume | UpdateFrequency;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice, &player.mixChannels[3]);
    player.mixChannels[3].position = 50;
    player.mixChannels[3].currentLeft = 100 * 256;

    channel.flags = NoteTrigger | UpdateVolume;
    updateVoice(player, &channel, &other);
    EXPECT_EQ(channel.voice, &player.mixChannels[35]);
    EXPECT_EQ(player.mixChannels[35].index, 35);
    EXPECT_EQ(player.mixChannels[35].sample, &other);
    EXPECT_EQ(player.mixChannels[35].position, 0);
    EXPECT_EQ(player.mixChannels[35].currentLeft, 0);
    EXPECT_EQ(player.mixChannels[35].step, player.mixChannels[3].step); // carried over with the record
    EXPECT_EQ(player.mixChannels[3].sample, &sample);                   // still running, ramping down
    EXPECT_EQ(player.mixChannels[3].volume, 0);
    EXPECT_EQ(player.mixChannels[3].leftVolume, 0);
    EXPECT_EQ(player.mixChannels[3].rightVolume, 0);

    channel.flags = NoteTrigger;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(channel.voice, &player.mixChannels[3]);
}

TEST_F(Voice, NoFrequencyWithoutAPeriod)
{
    player.mixChannels[3].step = 7;
    channel.flags = UpdateFrequency;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(player.mixChannels[3].step, 7);
    channel.period = 4608;
    channel.flags = UpdateFrequency;
    updateVoice(player, &channel, &sample);
    EXPECT_EQ(player.mixChannels[3].step, 0);
    EXPECT_EQ(player.mixChannels[3].stepFraction, 814485521u);
}

} // namespace
