// effects.cpp: the pattern effects and the volume column, tick 0 and later ticks, the
// instrument reset, the waveforms of vibrato and tremolo, tone portamento with glissando,
// and the instrument's automatic vibrato.
#include "music/effects.h"

#include "music/effect_types.h"
#include "music/pitch.h"
#include "music/sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelpplay {

namespace {

constexpr int32_t lowestPortaPeriod = 56;
// Periods far below any audible frequency; a portamento down stops here rather than
// running into integer overflow on a song that slides for hours.
constexpr int32_t highestPeriod = 1 << 20;
constexpr int32_t maxVolume = 64;
constexpr int32_t maxGlobalVolume = 64;
// The top of the arpeggio in the table: B-7 with the highest finetune step.
constexpr int32_t arpeggioTopNote = 95;
constexpr int8_t arpeggioTopFinetune = 120;

enum Waveform : uint8_t { WaveSine = 0, WaveRamp = 1, WaveSquare = 2 };
enum AutoVibratoType : uint8_t { AutoSine = 0, AutoSquare = 1, AutoRampUp = 2, AutoRampDown = 3 };
constexpr uint8_t tremorOn = 0x80;
// The way a tone portamento slides the period: a slide down raises it.
enum PortaDirection : int8_t { PortaStill = 0, PortaDown = 1, PortaUp = 2 };

// The pitch change of this tick as a change of the period (positive: lower). The linear
// table counts periodOffset the other way round.
void setPeriodDelta(MusicChannel* channel, bool linear, int32_t delta)
{
    channel->periodOffset = linear ? -delta : delta;
    channel->flags |= UpdateFrequency;
}

// A new volume: whatever sets or slides it also ends a silence that tremor left behind.
void setVolume(MusicChannel* channel, int32_t volume)
{
    channel->volume = volume;
    channel->tremorMute = 0;
    channel->flags |= UpdateVolume;
}

void slideVolumeUp(MusicChannel* channel, int32_t amount)
{
    setVolume(channel, std::min(channel->volume + amount, maxVolume));
}

// A slide down stops at 0 and leaves a volume above 64 (set by C or a sample) below it.
void slideVolumeDown(MusicChannel* channel, int32_t amount)
{
    setVolume(channel, std::max(channel->volume - amount, 0));
}

// The volume slide of A, 5 and 6 at a later tick, from their shared memory: up wins.
void volumeSlideTick(MusicChannel* channel)
{
    const int x = highNibble(channel->volumeSlide);
    const int y = lowNibble(channel->volumeSlide);
    if (x)
        slideVolumeUp(channel, x);
    else if (y)
        slideVolumeDown(channel, y);
    channel->flags |= UpdateVolume;
}

void keepIfSet(uint8_t* memory, uint8_t value)
{
    if (value)
        *memory = value;
}

// A note beside it gives the slide its direction, which a profile may keep, and its target,
// which a profile may take from such a note only.
void startTonePortamento(MusicChannel* channel, uint8_t speed, const PlaybackProfile& profile)
{
    keepIfSet(&channel->portaSpeed, speed);
    if (!profile.portamentoTargetFromNote || (channel->flags & NoteTrigger))
        channel->portaTarget = channel->notePeriod;
    if (channel->flags & NoteTrigger)
        channel->portaDirection = channel->portaTarget == channel->period  ? PortaStill
                                  : channel->portaTarget > channel->period ? PortaDown
                                                                           : PortaUp;
}

// A slide stops at its target and from there on counts as a slide down: a period that
// other effects move past the target in that direction comes back to it at once.
void slideInItsDirection(MusicChannel* channel, int32_t speed)
{
    if (channel->portaDirection == PortaStill)
        return;
    if (channel->portaDirection == PortaUp)
        channel->period = std::max(channel->period - speed, channel->portaTarget);
    else
        channel->period = std::min(channel->period + speed, channel->portaTarget);
    if (channel->period == channel->portaTarget)
        channel->portaDirection = PortaDown;
}

bool sixteenBitPeriods(const Module* module)
{
    return module->profile.sixteenBitPeriods && (module->flags & linearFrequencies);
}

// FT2 keeps linear periods in 16 bits: a slide up stops at 1 (also from a period past 32767,
// which it reads as negative), a slide down at 31999 unless it steps past 32767, from where
// it goes on and wraps around.
int32_t sixteenBitSlide(int32_t period, int32_t amount, bool up)
{
    const auto slid = static_cast<uint16_t>(up ? period - amount : period + amount);
    const auto signedSlid = static_cast<int16_t>(slid);
    if (up)
        return signedSlid < 1 ? 1 : slid;
    return signedSlid >= 32000 ? 31999 : slid;
}

void portamentoUp(const Module* module, MusicChannel* channel, int32_t amount)
{
    channel->period = sixteenBitPeriods(module) ? sixteenBitSlide(channel->period, amount, true)
                                                : std::max(channel->period - amount, lowestPortaPeriod);
    channel->flags |= UpdateFrequency;
}

void portamentoDown(const Module* module, MusicChannel* channel, int32_t amount)
{
    channel->period = sixteenBitPeriods(module) ? sixteenBitSlide(channel->period, amount, false)
                                                : std::min(channel->period + amount, highestPeriod);
    channel->flags |= UpdateFrequency;
}

// The fine slides: a change of the period (negative: up), stopping at 56 either way unless
// periods are kept in 16 bits.
void movePeriod(const Module* module, MusicChannel* channel, int32_t change)
{
    if (sixteenBitPeriods(module))
        channel->period = sixteenBitSlide(channel->period, std::abs(change), change < 0);
    else
        channel->period = std::clamp(channel->period + change, lowestPortaPeriod, highestPeriod);
    channel->flags |= UpdateFrequency;
}

// Height 0..255 of a vibrato or tremolo waveform at a phase of -32..31; the sign is that
// of the phase's half.
int32_t waveHeight(uint8_t waveform, int8_t position)
{
    switch (waveform & 3) {
    case WaveSine:
        return static_cast<int32_t>(std::fabs(std::sin(position * 2 * 3.141592 / 64)) * 256);
    case WaveRamp:
        return position >= 0 ? (position & 31) * 8 : 255 - (position & 31) * 8;
    default:
        return 255;
    }
}

int8_t advancePhase(int8_t position, uint8_t speed)
{
    int next = position + speed;
    if (next > 31)
        next -= 64;
    return static_cast<int8_t>(next);
}

void applyTremolo(MusicChannel* channel)
{
    const int8_t position = channel->tremoloPosition;
    int32_t height = waveHeight(highNibble(channel->waveforms), position);
    // The ramp takes its direction from the vibrato's phase, not its own: trackers play it so.
    if ((highNibble(channel->waveforms) & 3) == WaveRamp)
        height = channel->vibratoPosition >= 0 ? (position & 31) * 8 : 255 - (position & 31) * 8;
    const int32_t change = (height * channel->tremoloDepth) >> 6;
    channel->volumeOffset = channel->tremoloPosition >= 0 ? change : -change;
    channel->tremorMute = 0;
    channel->flags |= UpdateVolume;
    channel->tremoloPosition = advancePhase(channel->tremoloPosition, channel->tremoloSpeed);
}

// The period `semitones` above the note nearest to the channel's period, in the table; past
// its top the top.
int32_t arpeggioPeriod(bool linear, const MusicChannel* channel, int semitones,
                       const PlaybackProfile& profile)
{
    const int32_t note =
        nearestNote(linear, channel->period, channel->finetune, profile.halfwayRoundsDown) + semitones;
    if (note > arpeggioTopNote)
        return notePeriod(linear, arpeggioTopNote, arpeggioTopFinetune);
    return notePeriod(linear, static_cast<uint8_t>(note), channel->finetune);
}

// The step (0 the note, 1 x, 2 y) of the arpeggio `ticksLeft` ticks before the row's end. The
// steps come from a table of 16 that, where the profile says so, longer rows read past its
// end: 16 ticks before the end gives the note, more give y.
int arpeggioStep(const Module* module, int ticksLeft)
{
    if (ticksLeft < 16 || !module->profile.arpeggioPastSixteenTicks)
        return ticksLeft % 3;
    return ticksLeft == 16 ? 0 : 2;
}

// Linear table: x semitones up at ticks 1, 4, ..., y at ticks 2, 5, .... Amiga table: the
// order counts back from the row's end, x where speed - tick leaves 1 after division by 3
// and y where it leaves 2; the note is found in the table and stops at its top.
void arpeggio(const Module* module, MusicChannel* channel, uint8_t param)
{
    const bool linear = module->flags & linearFrequencies;
    const bool fromRowEnd = !linear || module->profile.arpeggioFromRowEnd;
    const int step = fromRowEnd ? arpeggioStep(module, module->speed - module->tick) : module->tick % 3;
    const int semitones = step == 1 ? highNibble(param) : step == 2 ? lowNibble(param) : 0;
    if (linear && (!module->profile.arpeggioFromNoteTable || semitones == 0))
        channel->periodOffset = 64 * semitones;
    else if (semitones)
        setPeriodDelta(channel, linear,
                       arpeggioPeriod(linear, channel, semitones, module->profile) - channel->period);
    channel->flags |= UpdateFrequency;
}

void retrigger(MusicChannel* channel)
{
    channel->flags |= NoteTrigger | UpdateVolume | UpdateFrequency;
}

// R's volume change of retrigger number x: none, down by 1, 2, 4, 8, 16, to 11/16, half,
// none, up by 1, 2, 4, 8, 16, three halves, double.
int32_t retriggerVolume(int32_t volume, int x)
{
    static constexpr int8_t change[16] = {0, -1, -2, -4, -8, -16, 0, 0, 0, 1, 2, 4, 8, 16, 0, 0};
    if (x == 6)
        volume = (volume >> 1) + (volume >> 3) + (volume >> 4);
    else if (x == 7)
        volume /= 2;
    else if (x == 14)
        volume = volume * 3 / 2;
    else if (x == 15)
        volume *= 2;
    else
        volume += change[x];
    return std::clamp(volume, 0, maxVolume);
}

// Each retrigger changes the volume, then the cell's volume column sets its volume or
// panning again.
void multiRetrigger(MusicChannel* channel, uint8_t volumeColumn)
{
    const int interval = lowNibble(channel->multiRetrigger);
    if (interval == 0 || ++channel->retriggerTicks < interval)
        return;
    channel->retriggerTicks = 0;
    setVolume(channel, retriggerVolume(channel->volume, highNibble(channel->multiRetrigger)));
    if ((volumeColumn >= 0x10 && volumeColumn <= 0x50) || highNibble(volumeColumn) == VolumeSetPanning)
        volumeColumnRow(channel, volumeColumn);
    retrigger(channel);
}

// R's first tick reads what the volume column's command left of its byte and counts only
// where that is 0: no command, a volume or fine slide that ends at 0, A0 or C0.
bool volumeColumnLeavesZero(const MusicChannel* channel, uint8_t volume)
{
    switch (highNibble(volume)) {
    case 0:
        return volume == 0;
    case VolumeFineDown:
    case VolumeFineUp:
        return channel->volume == 0;
    case VolumeVibratoSpeed:
    case VolumeSetPanning:
        return lowNibble(volume) == 0;
    default:
        return volume == 0x10;
    }
}

void tremor(MusicChannel* channel)
{
    int count = (channel->tremorTicks & 0x7F) - 1;
    uint8_t state = channel->tremorTicks & tremorOn;
    if (count < 0) {
        state ^= tremorOn;
        count = state ? highNibble(channel->tremor) : lowNibble(channel->tremor);
    }
    channel->tremorTicks = static_cast<uint8_t>(state | count);
    channel->tremorMute = state ? 0 : 1;
    channel->flags |= UpdateVolume;
}

void rememberHalves(uint8_t* memory, uint8_t param)
{
    if (highNibble(param))
        *memory = static_cast<uint8_t>((*memory & 0x0F) | (param & 0xF0));
    if (lowNibble(param))
        *memory = static_cast<uint8_t>((*memory & 0xF0) | lowNibble(param));
}

void patternLoop(Module* module, MusicChannel* channel, uint8_t count)
{
    if (count == 0) {
        channel->loopStartRow = static_cast<uint8_t>(module->row);
        return;
    }
    if (channel->loopCount == 0)
        channel->loopCount = count;
    else if (--channel->loopCount == 0)
        return;
    module->loopRow = channel->loopStartRow;
    // Breaks, jumps and loops share one target row, so a loop in a later track than a break
    // or jump gives the next pattern its start row.
    if (module->jumpOrder >= 0 || module->breakRow >= 0)
        module->breakRow = channel->loopStartRow;
}

void extendedRow(Module* module, MusicChannel* channel, uint8_t param)
{
    const uint8_t y = lowNibble(param);
    switch (highNibble(param)) {
    case ExtendedFinePortamentoUp:
        keepIfSet(&channel->finePortaUpSpeed, y);
        movePeriod(module, channel, -4 * channel->finePortaUpSpeed);
        break;
    case ExtendedFinePortamentoDown:
        keepIfSet(&channel->finePortaDownSpeed, y);
        movePeriod(module, channel, 4 * channel->finePortaDownSpeed);
        break;
    case ExtendedGlissando:
        channel->glissando = y;
        break;
    case ExtendedVibratoWaveform:
        channel->waveforms = static_cast<uint8_t>((channel->waveforms & 0xF0) | y);
        break;
    case ExtendedTremoloWaveform:
        channel->waveforms = static_cast<uint8_t>((channel->waveforms & 0x0F) | y << 4);
        break;
    case ExtendedPatternLoop:
        patternLoop(module, channel, y);
        break;
    case ExtendedFineVolumeUp:
        keepIfSet(&channel->fineVolumeUp, y);
        slideVolumeUp(channel, channel->fineVolumeUp);
        break;
    case ExtendedFineVolumeDown:
        keepIfSet(&channel->fineVolumeDown, y);
        slideVolumeDown(channel, channel->fineVolumeDown);
        break;
    case ExtendedNoteCut:
        if (y == 0) {
            channel->volume = 0;
            channel->flags |= UpdateVolume;
        }
        break;
    case ExtendedPatternDelay:
        module->patternDelay = y;
        break;
    default:
        break;
    }
}

void extendedTick(Module* module, MusicChannel* channel, uint8_t param)
{
    const uint8_t y = lowNibble(param);
    switch (highNibble(param)) {
    case ExtendedRetrigger:
        if (y && module->tick % y == 0)
            retrigger(channel);
        break;
    case ExtendedNoteCut:
        if (module->tick == y) {
            channel->volume = 0;
            channel->flags |= UpdateVolume;
        }
        break;
    default:
        break;
    }
}

void globalVolumeSlide(Module* module, uint8_t slide)
{
    if (highNibble(slide))
        module->globalVolume = std::min(module->globalVolume + highNibble(slide), maxGlobalVolume);
    else
        module->globalVolume = std::max(module->globalVolume - lowNibble(slide), 0);
    module->globalVolumeChanged = 1;
}

void panningSlide(MusicChannel* channel)
{
    const uint8_t slide = channel->panningSlide;
    if (highNibble(slide))
        channel->panning = std::min(channel->panning + highNibble(slide), 255);
    else
        channel->panning = std::max(channel->panning - lowNibble(slide), 0);
    channel->flags |= UpdatePanning;
}

// F: a speed of 1..31 ticks a row or a tempo of 32..255 BPM; F00 is ignored.
void speedOrTempo(Player& player, uint8_t param)
{
    if (param == 0)
        return;
    if (param < 32)
        player.playingModule->speed = param;
    else
        setTempo(player, param);
}

int32_t autoVibratoWave(uint8_t type, uint8_t position)
{
    switch (type & 3) {
    case AutoSine:
        return static_cast<int32_t>(64 * std::sin(position * 2 * 3.141592 / 256));
    case AutoSquare:
        return position < 128 ? 64 : -64;
    case AutoRampUp:
        return (position >> 1) - 64;
    default:
        return 64 - (position >> 1);
    }
}

// Vibrato and tremolo: each nibble of the parameter replaces its memory unless it is 0.
void keepSpeedAndDepth(uint8_t* speed, uint8_t* depth, uint8_t param)
{
    if (highNibble(param))
        *speed = highNibble(param);
    if (lowNibble(param))
        *depth = lowNibble(param);
}

// Effects 3 and 5: the row's note becomes the slide's target instead of sounding.
void slideInsteadOfNote(MusicChannel* channel, uint8_t speed, const PlaybackProfile& profile)
{
    startTonePortamento(channel, speed, profile);
    channel->flags &= static_cast<uint8_t>(~(NoteTrigger | UpdateFrequency));
}

// The effects that only keep their parameter at tick 0, and where; their later ticks read it.
struct ParameterMemory {
    uint8_t effect;
    uint8_t MusicChannel::*memory;
};
constexpr ParameterMemory parameterMemories[] = {{EffectPortamentoUp, &MusicChannel::portaUpSpeed},
                                                 {EffectPortamentoDown, &MusicChannel::portaDownSpeed},
                                                 {EffectVolumeSlide, &MusicChannel::volumeSlide},
                                                 {EffectGlobalVolumeSlide, &MusicChannel::globalVolumeSlide},
                                                 {EffectPanningSlide, &MusicChannel::panningSlide},
                                                 {EffectTremor, &MusicChannel::tremor}};

uint8_t* parameterMemory(MusicChannel* channel, uint8_t effect)
{
    for (const ParameterMemory& entry : parameterMemories)
        if (entry.effect == effect)
            return &(channel->*entry.memory);
    return nullptr;
}

bool isVolumeColumnSlide(uint8_t volume)
{
    switch (highNibble(volume)) {
    case VolumeSlideDown:
    case VolumeSlideUp:
    case VolumePanningSlideLeft:
    case VolumePanningSlideRight:
        return true;
    default:
        return false;
    }
}

// A panning slide of the volume column; where the profile says so it stops at either side,
// and a slide left by 0 goes all the way (its step is taken as 256).
void volumeColumnPanningSlide(MusicChannel* channel, uint8_t volume, const PlaybackProfile& profile)
{
    const int x = lowNibble(volume);
    const bool left = highNibble(volume) == VolumePanningSlideLeft;
    if (!profile.volumePanningSlidesClamp)
        channel->panning += left ? -x : x;
    else if (left)
        channel->panning = x == 0 ? 0 : std::max(channel->panning - x, 0);
    else
        channel->panning = std::min(channel->panning + x, 255);
    channel->flags |= UpdatePanning;
}

// The volume column's slides, 6x, 7x, Dx and Ex: one step.
void volumeColumnSlide(MusicChannel* channel, uint8_t volume, const PlaybackProfile& profile)
{
    const int x = lowNibble(volume);
    switch (highNibble(volume)) {
    case VolumeSlideDown:
        slideVolumeDown(channel, x);
        break;
    case VolumeSlideUp:
        slideVolumeUp(channel, x);
        break;
    default:
        volumeColumnPanningSlide(channel, volume, profile);
        break;
    }
}

} // namespace

void resetChannel(MusicChannel* channel, const Sample* sample, const PlaybackProfile& profile)
{
    resetVolumes(channel, sample);
    restartEnvelopes(channel, profile);
}

void resetVolumes(MusicChannel* channel, const Sample* sample)
{
    setVolume(channel, sample->volume);
    channel->panning = static_cast<int32_t>(sample->panning);
    channel->flags |= UpdateVolume | UpdatePanning;
}

void restartEnvelopes(MusicChannel* channel, const PlaybackProfile& profile)
{
    channel->volumeEnvelope.value = 64;
    channel->panningEnvelope.value = 32;
    for (EnvelopeState* envelope : {&channel->volumeEnvelope, &channel->panningEnvelope}) {
        envelope->point = envelope->tick = envelope->slope = 0;
        envelope->finished = 0;
    }
    channel->keyOff = 0;
    channel->fadeoutVolume = 65536;
    // Waveform bit 2 (E4x, E7x with x of 4 or more) keeps the phase running across notes.
    if (!(channel->waveforms & 0x04))
        channel->vibratoPosition = 0;
    if (!(channel->waveforms & 0x40))
        channel->tremoloPosition = 0;
    channel->tremorTicks = 0;
    if (profile.retriggerCountsRowTick)
        channel->retriggerTicks = 0;
}

void volumeColumnRow(MusicChannel* channel, uint8_t volume, const PlaybackProfile& profile)
{
    const int x = lowNibble(volume);
    if (volume >= 0x10 && volume <= 0x50) {
        setVolume(channel, volume - 16);
        return;
    }
    if (isVolumeColumnSlide(volume)) {
        if (!profile.volumeSlidesSkipRowTick)
            volumeColumnSlide(channel, volume, profile);
        return;
    }
    switch (highNibble(volume)) {
    case VolumeFineDown:
        slideVolumeDown(channel, x);
        break;
    case VolumeFineUp:
        slideVolumeUp(channel, x);
        break;
    case VolumeVibratoSpeed:
        channel->vibratoSpeed = static_cast<uint8_t>(x);
        break;
    case VolumeVibrato:
        channel->vibratoDepth = static_cast<uint8_t>(x);
        break;
    case VolumeSetPanning:
        channel->panning = 16 * x;
        channel->flags |= UpdatePanning;
        break;
    case VolumeTonePortamento:
        startTonePortamento(channel, static_cast<uint8_t>(16 * x), profile);
        channel->flags &= static_cast<uint8_t>(~NoteTrigger);
        break;
    default:
        break;
    }
}

void volumeColumnTick(MusicChannel* channel, uint8_t volume, bool linear, const PlaybackProfile& profile)
{
    if (isVolumeColumnSlide(volume)) {
        volumeColumnSlide(channel, volume, profile);
        return;
    }
    switch (highNibble(volume)) {
    case VolumeVibrato:
        channel->vibratoDepth = lowNibble(volume);
        applyVibrato(channel, linear);
        advanceVibrato(channel);
        break;
    case VolumeTonePortamento:
        tonePortamento(channel, linear, profile);
        break;
    default:
        break;
    }
}

void effectNote(MusicChannel* channel, const PatternNote& cell, const Sample* sample, bool portamento,
                const PlaybackProfile& profile)
{
    // Where the profile says so, a tone portamento's note is tuned as the playing one.
    if (!portamento || !profile.portamentoKeepsFinetune) {
        // Steps of 8 round down, toward the lower pitch.
        channel->finetune =
            profile.finetuneInEighths ? static_cast<int8_t>(sample->finetune & ~7) : sample->finetune;
        if (cell.effect == EffectExtended && highNibble(cell.param) == ExtendedFinetune)
            channel->finetune = static_cast<int8_t>(16 * lowNibble(cell.param) - 128);
    }
    // 9's memory is the offset of the last note that started from one.
    if (cell.effect == EffectSampleOffset && !portamento) {
        keepIfSet(&channel->sampleOffset, cell.param);
        channel->startPosition = 256u * channel->sampleOffset;
    }
}

void effectRow(Player& player, MusicChannel* channel, const PatternNote& cell)
{
    Module* module = player.playingModule;
    const uint8_t param = cell.param;
    const bool linear = module->flags & linearFrequencies;
    if (uint8_t* memory = parameterMemory(channel, cell.effect))
        keepIfSet(memory, param);
    switch (cell.effect) {
    case EffectTonePortamento: {
        // Where the profile says so, a volume-column Fx beside it sets the speed for both.
        const bool columnSpeed =
            module->profile.volumePortamentoSpeedWins && highNibble(cell.volume) == VolumeTonePortamento;
        slideInsteadOfNote(channel, columnSpeed ? 0 : param, module->profile);
        break;
    }
    case EffectTonePortamentoVolumeSlide:
        // The speed comes from memory; the parameter is the volume slide's.
        slideInsteadOfNote(channel, 0, module->profile);
        keepIfSet(&channel->volumeSlide, param);
        break;
    case EffectVibrato:
        keepSpeedAndDepth(&channel->vibratoSpeed, &channel->vibratoDepth, param);
        applyVibrato(channel, linear);
        break;
    case EffectVibratoVolumeSlide:
        keepIfSet(&channel->volumeSlide, param);
        applyVibrato(channel, linear);
        break;
    case EffectTremolo:
        keepSpeedAndDepth(&channel->tremoloSpeed, &channel->tremoloDepth, param);
        break;
    case EffectSetPanning:
        channel->panning = param;
        channel->flags |= UpdatePanning;
        break;
    case EffectPositionJump:
        // A break in an earlier track loses its row: the jump goes to row 0.
        module->jumpOrder = param;
        module->breakRow = -1;
        break;
    case EffectSetVolume:
        setVolume(channel, module->profile.setVolumeClamps ? std::min<int32_t>(param, maxVolume) : param);
        break;
    case EffectPatternBreak: {
        const int32_t row = 10 * highNibble(param) + lowNibble(param);
        module->breakRow = row > 63 ? 0 : row;
        break;
    }
    case EffectExtended:
        extendedRow(module, channel, param);
        break;
    case EffectSpeedTempo:
        speedOrTempo(player, param);
        break;
    case EffectGlobalVolume:
        module->globalVolume = std::min<int32_t>(param, maxGlobalVolume);
        module->globalVolumeChanged = 1;
        break;
    case EffectMultiRetrigger:
        rememberHalves(&channel->multiRetrigger, param);
        if (module->profile.retriggerCountsRowTick) {
            if (volumeColumnLeavesZero(channel, cell.volume))
                multiRetrigger(channel, cell.volume);
        } else if (channel->flags & NoteTrigger) {
            channel->retriggerTicks = 0;
        } else {
            multiRetrigger(channel, cell.volume);
        }
        break;
    case EffectExtraFinePortamento:
        if (highNibble(param) == ExtraFineUp) {
            keepIfSet(&channel->extraFineUpSpeed, lowNibble(param));
            movePeriod(module, channel, -channel->extraFineUpSpeed);
        } else if (highNibble(param) == ExtraFineDown) {
            keepIfSet(&channel->extraFineDownSpeed, lowNibble(param));
            movePeriod(module, channel, channel->extraFineDownSpeed);
        }
        break;
    default:
        break;
    }
}

void effectTick(Player& player, MusicChannel* channel, const PatternNote& cell)
{
    Module* module = player.playingModule;
    const uint8_t param = cell.param;
    const bool linear = module->flags & linearFrequencies;
    switch (cell.effect) {
    case EffectArpeggio:
        if (param)
            arpeggio(module, channel, param);
        break;
    case EffectPortamentoUp:
        channel->periodOffset = 0;
        portamentoUp(module, channel, 4 * channel->portaUpSpeed);
        break;
    case EffectPortamentoDown:
        channel->periodOffset = 0;
        portamentoDown(module, channel, 4 * channel->portaDownSpeed);
        break;
    case EffectTonePortamento:
        channel->periodOffset = 0;
        tonePortamento(channel, linear, module->profile);
        break;
    case EffectTonePortamentoVolumeSlide:
        channel->periodOffset = 0;
        tonePortamento(channel, linear, module->profile);
        volumeSlideTick(channel);
        break;
    case EffectVibrato:
        // Where the profile says so, the parameter wins again over the volume column's depth.
        if (module->profile.vibratoParameterEachTick)
            keepSpeedAndDepth(&channel->vibratoSpeed, &channel->vibratoDepth, param);
        applyVibrato(channel, linear);
        advanceVibrato(channel);
        break;
    case EffectVibratoVolumeSlide:
        applyVibrato(channel, linear);
        advanceVibrato(channel);
        volumeSlideTick(channel);
        break;
    case EffectTremolo:
        applyTremolo(channel);
        break;
    case EffectVolumeSlide:
        volumeSlideTick(channel);
        break;
    case EffectExtended:
        extendedTick(module, channel, param);
        break;
    case EffectGlobalVolumeSlide:
        globalVolumeSlide(module, channel->globalVolumeSlide);
        break;
    case EffectPanningSlide:
        panningSlide(channel);
        break;
    case EffectMultiRetrigger:
        multiRetrigger(channel, cell.volume);
        break;
    case EffectTremor:
        tremor(channel);
        break;
    default:
        break;
    }
}

void applyVibrato(MusicChannel* channel, bool linear)
{
    const int32_t a = waveHeight(lowNibble(channel->waveforms), channel->vibratoPosition);
    const int32_t d = ((a * channel->vibratoDepth) >> 7) * 4;
    setPeriodDelta(channel, linear, channel->vibratoPosition >= 0 ? d : -d);
}

void advanceVibrato(MusicChannel* channel)
{
    channel->vibratoPosition = advancePhase(channel->vibratoPosition, channel->vibratoSpeed);
}

void tonePortamento(MusicChannel* channel, bool linear, const PlaybackProfile& profile)
{
    const int32_t speed = 4 * channel->portaSpeed;
    if (profile.portamentoKeepsDirection)
        slideInItsDirection(channel, speed);
    else if (channel->period < channel->portaTarget)
        channel->period = std::min(channel->period + speed, channel->portaTarget);
    else if (channel->period > channel->portaTarget)
        channel->period = std::max(channel->period - speed, channel->portaTarget);
    channel->flags |= UpdateFrequency;
    if (channel->glissando) {
        // Heard in whole semitones of the note's tuning while the period slides on.
        const int32_t note =
            nearestNote(linear, channel->period, channel->finetune, profile.halfwayRoundsDown);
        const int32_t heard = notePeriod(linear, static_cast<uint8_t>(note), channel->finetune);
        setPeriodDelta(channel, linear, heard - channel->period);
    }
}

void applyAutoVibrato(MusicChannel* channel, const Instrument* instrument, bool linear)
{
    if (instrument->vibratoDepth == 0)
        return;
    const int32_t full = instrument->vibratoDepth << 8;
    const int32_t sweep = instrument->vibratoSweep ? full / instrument->vibratoSweep : full;
    if (channel->flags & NoteTrigger) {
        channel->autoVibratoPosition = 0;
        channel->autoVibratoDepth = instrument->vibratoSweep ? 0 : full;
    } else if (channel->autoVibratoDepth < full && !channel->keyOff) {
        channel->autoVibratoDepth = std::min(channel->autoVibratoDepth + sweep, full);
    }
    // A key released before the sweep ends leaves the vibrato at the depth of one sweep step.
    const bool cutShort = channel->keyOff && channel->autoVibratoDepth < full;
    const int32_t depth = cutShort ? sweep : channel->autoVibratoDepth;
    const int32_t wave = autoVibratoWave(instrument->vibratoType, channel->autoVibratoPosition);
    // A positive wave raises the pitch: a smaller period.
    const int32_t delta = -((wave * depth) >> 14);
    channel->periodOffset += linear ? -delta : delta;
    channel->flags |= UpdateFrequency;
    channel->autoVibratoPosition =
        static_cast<uint8_t>(channel->autoVibratoPosition + instrument->vibratoRate);
}

int32_t tickVolume(const MusicChannel* channel)
{
    if (channel->tremorMute)
        return 0;
    if (channel->volumeOffset)
        return std::clamp(channel->volume + channel->volumeOffset, 0, maxVolume);
    return channel->volume;
}

} // namespace kelpplay
