// effects.cpp: the effect subset the player acts on (arpeggio, portamentos, vibrato,
// panning, volume slide and set, pattern break, key off), the volume column, and the
// instrument reset. Every other effect is read and ignored. Depends on: module.h.
#include "music/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t lowestPortaPeriod = 56;
// Periods far below any audible frequency; a portamento down stops here rather than
// running into integer overflow on a song that slides for hours.
constexpr int32_t highestPeriod = 1 << 20;
constexpr int32_t maxVolume = 64;

enum Effect : uint8_t {
    Arpeggio = 0,
    PortaUp = 1,
    PortaDown = 2,
    TonePorta = 3,
    Vibrato = 4,
    SetPanning = 8,
    VolumeSlide = 10,
    SetVolume = 12,
    PatternBreak = 13,
    KeyOff = 20,
};

void slideVolume(MusicChannel* channel, int32_t amount)
{
    channel->volume = std::clamp(channel->volume + amount, 0, maxVolume);
    channel->flags |= UpdateVolume;
}

void startTonePortamento(MusicChannel* channel, uint8_t speed)
{
    if (speed)
        channel->portaSpeed = speed;
    channel->portaTarget = channel->notePeriod;
}

void patternBreak(Module* module, uint8_t param)
{
    int32_t row = 10 * (param >> 4) + (param & 15);
    if (row > 63)
        row = 0;
    module->nextOrder = module->order + 1;
    if (module->nextOrder >= module->songLength)
        module->nextOrder = 0;
    if (row >= module->patterns[module->orderTable[module->nextOrder]].rowCount)
        row = 0;
    module->nextRow = row;
}

} // namespace

void resetChannel(MusicChannel* channel, const Sample* sample)
{
    channel->volume = sample->volume;
    channel->panning = static_cast<int32_t>(sample->panning);
    channel->volumeEnvelope.value = 64;
    channel->panningEnvelope.value = 32;
    for (EnvelopeState* envelope : {&channel->volumeEnvelope, &channel->panningEnvelope}) {
        envelope->point = 0;
        envelope->tick = 0;
        envelope->slope = 0;
        envelope->finished = 0;
    }
    channel->keyOff = 0;
    channel->fadeoutVolume = 65536;
    channel->vibratoPosition = 0;
    channel->flags |= UpdateVolume | UpdatePanning;
}

void volumeColumnRow(MusicChannel* channel, uint8_t volume)
{
    const int x = volume & 15;
    switch (volume >> 4) {
    case 1:
    case 2:
    case 3:
    case 4:
        channel->volume = volume - 16;
        channel->flags |= UpdateVolume;
        break;
    case 5:
        if (volume == 0x50) {
            channel->volume = volume - 16;
            channel->flags |= UpdateVolume;
        }
        break;
    case 6:
    case 8:
        slideVolume(channel, -x);
        break;
    case 7:
    case 9:
        slideVolume(channel, x);
        break;
    case 0xA:
        channel->vibratoSpeed = static_cast<uint8_t>(x);
        break;
    case 0xB:
        channel->vibratoDepth = static_cast<uint8_t>(x);
        break;
    case 0xC:
        channel->panning = 16 * x;
        channel->flags |= UpdatePanning;
        break;
    case 0xD:
    case 0xE:
        channel->panning += (volume >> 4) == 0xD ? -x : x;
        channel->flags |= UpdatePanning;
        break;
    case 0xF:
        startTonePortamento(channel, static_cast<uint8_t>(16 * x));
        channel->flags &= static_cast<uint8_t>(~NoteTrigger);
        break;
    default:
        break;
    }
}

void volumeColumnTick(MusicChannel* channel, uint8_t volume)
{
    const int x = volume & 15;
    switch (volume >> 4) {
    case 6:
        slideVolume(channel, -x);
        break;
    case 7:
        slideVolume(channel, x);
        break;
    case 0xB:
        channel->vibratoDepth = static_cast<uint8_t>(x);
        applyVibrato(channel);
        advanceVibrato(channel);
        break;
    case 0xD:
    case 0xE:
        channel->panning += (volume >> 4) == 0xD ? -x : x;
        channel->flags |= UpdatePanning;
        break;
    case 0xF:
        tonePortamento(channel);
        break;
    default:
        break;
    }
}

void effectRow(Module* module, MusicChannel* channel, const PatternNote& cell)
{
    const uint8_t param = cell.param;
    switch (cell.effect) {
    case PortaUp:
        if (param)
            channel->portaUpSpeed = param;
        break;
    case PortaDown:
        if (param)
            channel->portaDownSpeed = param;
        break;
    case TonePorta:
        startTonePortamento(channel, param);
        channel->flags &= static_cast<uint8_t>(~(NoteTrigger | UpdateFrequency));
        break;
    case Vibrato:
        if (param >> 4)
            channel->vibratoSpeed = static_cast<uint8_t>(param >> 4);
        if (param & 15)
            channel->vibratoDepth = static_cast<uint8_t>(param & 15);
        applyVibrato(channel);
        break;
    case SetPanning:
        channel->panning = param;
        channel->flags |= UpdatePanning;
        break;
    case VolumeSlide:
        if (param)
            channel->volumeSlide = param;
        break;
    case SetVolume:
        channel->volume = param;
        channel->flags |= UpdateVolume;
        break;
    case PatternBreak:
        patternBreak(module, param);
        break;
    case KeyOff:
        channel->keyOff = 1;
        break;
    default:
        break;
    }
}

void effectTick(Module* module, MusicChannel* channel, const PatternNote& cell)
{
    const uint8_t param = cell.param;
    switch (cell.effect) {
    case Arpeggio:
        if (param) {
            const int step = module->tick % 3;
            if (module->flags & linearFrequencies)
                channel->periodOffset = step == 1 ? 64 * (param >> 4) : step == 2 ? 64 * (param & 15) : 0;
            channel->flags |= UpdateFrequency;
        }
        break;
    case PortaUp:
        channel->periodOffset = 0;
        channel->period = std::max(channel->period - 4 * channel->portaUpSpeed, lowestPortaPeriod);
        channel->flags |= UpdateFrequency;
        break;
    case PortaDown:
        channel->periodOffset = 0;
        channel->period = std::min(channel->period + 4 * channel->portaDownSpeed, highestPeriod);
        channel->flags |= UpdateFrequency;
        break;
    case TonePorta:
        channel->periodOffset = 0;
        tonePortamento(channel);
        break;
    case Vibrato:
        applyVibrato(channel);
        advanceVibrato(channel);
        break;
    case VolumeSlide: {
        const int x = channel->volumeSlide >> 4;
        const int y = channel->volumeSlide & 15;
        if (x)
            channel->volume = std::min(channel->volume + x, maxVolume);
        else if (y)
            channel->volume = std::max(channel->volume - y, 0);
        channel->flags |= UpdateVolume;
        break;
    }
    default:
        break;
    }
}

void applyVibrato(MusicChannel* channel)
{
    const int32_t a =
        static_cast<int32_t>(std::fabs(std::sin(channel->vibratoPosition * 2 * 3.141592 / 64)) * 256);
    const int32_t d = ((a * channel->vibratoDepth) >> 7) * 4;
    channel->periodOffset = channel->vibratoPosition >= 0 ? -d : d;
    channel->flags |= UpdateFrequency;
}

void advanceVibrato(MusicChannel* channel)
{
    int position = channel->vibratoPosition + channel->vibratoSpeed;
    if (position > 31)
        position -= 64;
    channel->vibratoPosition = static_cast<int8_t>(position);
}

void tonePortamento(MusicChannel* channel)
{
    const int32_t speed = 4 * channel->portaSpeed;
    if (channel->period < channel->portaTarget)
        channel->period = std::min(channel->period + speed, channel->portaTarget);
    else if (channel->period > channel->portaTarget)
        channel->period = std::max(channel->period - speed, channel->portaTarget);
    channel->flags |= UpdateFrequency;
}
