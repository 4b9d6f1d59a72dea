// voice.cpp: the last step of every track at every tick: new notes (on the twin voice
// while the old one still sounds), volume, panning and step.
#include "music/voice.h"

#include "music/effects.h"
#include "music/mixer.h"
#include "music/pitch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelpplay {

namespace {

// The note moves to the twin voice; the old one keeps its sample and ramps down to 0.
MixChannel* takeTwinVoice(Player& player, MusicChannel* channel)
{
    MixChannel* voice = channel->voice;
    const int32_t twinIndex = voice->index < musicChannelCount ? voice->index + musicChannelCount
                                                               : voice->index - musicChannelCount;
    MixChannel* twin = &player.mixChannels[twinIndex];
    *twin = *voice;
    twin->index = twinIndex;
    voice->volume = 0;
    voice->leftVolume = 0;
    voice->rightVolume = 0;
    channel->voice = twin;
    return twin;
}

// XM stereo: panning 0 is fully left, 255 fully right (or, by the square-root law, with
// a sixteenth of the volume left).
void setStereoVolumes(MixChannel* voice, const PlaybackProfile& profile)
{
    if (profile.squareRootPanning) {
        voice->leftVolume =
            static_cast<int32_t>(std::lround(voice->volume * std::sqrt((256 - voice->panning) / 256.0)));
        voice->rightVolume =
            static_cast<int32_t>(std::lround(voice->volume * std::sqrt(voice->panning / 256.0)));
        return;
    }
    voice->leftVolume = voice->volume * (255 - voice->panning) / 255;
    voice->rightVolume = voice->volume * voice->panning / 255;
}

int32_t combinedVolume(const MusicChannel* channel, const Module* module)
{
    const float envelopeTimesVolume = static_cast<float>(channel->volumeEnvelope.value * tickVolume(channel));
    const float withFadeout = envelopeTimesVolume * static_cast<float>(channel->fadeoutVolume);
    const double scale = 255.0 / 34359738368.0; // 255 / 2^35
    if (module->profile.fineVoiceVolume)
        return static_cast<int32_t>(static_cast<double>(channel->volumeEnvelope.value) * tickVolume(channel) *
                                    channel->fadeoutVolume * module->globalVolume * scale * fineVolumeSteps);
    return static_cast<int32_t>(static_cast<double>(withFadeout) * module->globalVolume * scale);
}

int32_t finalPanning(const MusicChannel* channel)
{
    const int32_t panning = channel->panning;
    const int32_t room = (128 - std::abs(panning - 128)) / 32;
    return std::clamp(panning + (channel->panningEnvelope.value - 32) * room, 0, 255);
}

} // namespace

void updateVoice(Player& player, MusicChannel* channel, const Sample* sample)
{
    const Module* module = player.playingModule;
    if (channel->period + channel->periodOffset == 0)
        channel->flags &= static_cast<uint8_t>(~UpdateFrequency);
    MixChannel* voice = channel->voice;
    if (channel->flags & NoteTrigger) {
        if (voice->sample)
            voice = takeTwinVoice(player, channel);
        // A sample offset at or past the end of what plays leaves the note silent.
        const bool pastEnd =
            channel->startPosition > 0 &&
            channel->startPosition >= static_cast<uint32_t>(sample->loopStart + sample->loopLength);
        voice->sample = pastEnd ? nullptr : sample;
        voice->position = pastEnd ? 0 : static_cast<int32_t>(channel->startPosition);
        voice->positionFraction = 0;
        voice->direction = 1;
        voice->currentLeft = 0;
        voice->currentRight = 0;
        voice->rampSamplesLeft = 0;
    }
    channel->startPosition = 0;
    if (channel->flags & UpdateVolume) {
        voice->volume = combinedVolume(channel, module);
        setStereoVolumes(voice, module->profile);
    }
    if (channel->flags & UpdatePanning) {
        voice->panning = finalPanning(channel);
        setStereoVolumes(voice, module->profile);
    }
    if (channel->flags & UpdateFrequency) {
        const int32_t frequency = periodToFrequency(
            channel->period, channel->periodOffset, module->flags & linearFrequencies, player.sampleRate,
            module->profile.amigaC4At8363, module->profile.sixteenBitPeriods);
        setVoiceStep(voice, frequency, player.sampleRate);
    }
}

} // namespace kelpplay
