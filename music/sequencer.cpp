// sequencer.cpp: tick length, rows, orders, the song's moves (pattern break, position
// jump, pattern loop, pattern delay), and the per-track work of row ticks and later ticks,
// including notes delayed into a later tick.
#include "music/sequencer.h"

#include "music/effect_types.h"
#include "music/effects.h"
#include "music/envelope.h"
#include "music/mixer.h"
#include "music/pitch.h"
#include "music/voice.h"

#include <algorithm>

namespace kelpplay {

namespace {

constexpr int32_t highestPlayedNote = 118; // A#9, where a profile keeps notes in range
constexpr int32_t centrePanning = 128;

bool isNote(uint8_t note)
{
    return note != 0 && note != 255;
}

bool isPortamentoCell(const Module* module, const PatternNote& cell)
{
    if (module->profile.volumePortamentoSlides && highNibble(cell.volume) == VolumeTonePortamento)
        return true;
    return cell.effect == EffectTonePortamento || cell.effect == EffectTonePortamentoVolumeSlide;
}

// The tick an ED effect delays the cell's note to; 0 for none.
int noteDelay(const PatternNote& cell)
{
    const bool delay = cell.effect == EffectExtended && highNibble(cell.param) == ExtendedNoteDelay;
    return delay ? lowNibble(cell.param) : 0;
}

bool isLinear(const Module* module)
{
    return module->flags & linearFrequencies;
}

int32_t rowCountOf(const Module* module, int32_t order)
{
    return module->patterns[module->orderTable[order]].rowCount;
}

// The current row's cells; a row past the pattern's end (entered where the profile lets a
// pattern start there) holds nothing.
const PatternNote* rowCells(const Module* module)
{
    static constexpr PatternNote emptyRow[musicChannelCount] = {};
    const Pattern& pattern = module->patterns[module->orderTable[module->order]];
    if (module->row >= pattern.rowCount)
        return emptyRow;
    return pattern.cells + static_cast<size_t>(module->row) * static_cast<size_t>(module->channelCount);
}

struct Lookup {
    const Instrument* instrument;
    const Sample* sample;
};

Lookup lookUpSample(const Module* module, const MusicChannel* channel)
{
    if (channel->instrument >= module->instrumentCount)
        return {&emptyInstrument, &emptySample};
    const Instrument* instrument = &module->instruments[channel->instrument];
    const uint8_t slot = instrument->sampleMap[channel->note];
    return {instrument, slot < maxInstrumentSamples ? instrument->samples[slot] : &emptySample};
}

// The envelopes' type bits as the profile plays them: a one-point envelope held or off.
uint8_t volumeTypeOf(const Module* module, const Instrument* instrument)
{
    if (module->profile.onePointEnvelopes && instrument->volumePointCount == 1)
        return instrument->volumeOnePointType;
    return instrument->volumeType;
}

uint8_t panningTypeOf(const Module* module, const Instrument* instrument)
{
    if (module->profile.onePointEnvelopes && instrument->panningPointCount == 1)
        return instrument->panningOnePointType;
    return instrument->panningType;
}

// Both envelopes, once a tick: volume as always, panning when the instrument has one.
void stepEnvelopes(const Module* module, MusicChannel* channel, const Instrument* instrument)
{
    const uint8_t volumeType = volumeTypeOf(module, instrument);
    const uint8_t panningType = panningTypeOf(module, instrument);
    if ((volumeType & EnvelopeOn) && !channel->volumeEnvelope.finished)
        stepEnvelope(channel, &channel->volumeEnvelope, volumeType, instrument->volumePointCount,
                     instrument->volumeEnvelope, instrument->volumeLoopEnd, instrument->volumeLoopStart,
                     instrument->volumeSustain, UpdateVolume, module->profile.releasedSustainEndsLoop);
    if ((panningType & EnvelopeOn) && !channel->panningEnvelope.finished)
        stepEnvelope(channel, &channel->panningEnvelope, panningType, instrument->panningPointCount,
                     instrument->panningEnvelope, instrument->panningLoopEnd, instrument->panningLoopStart,
                     instrument->panningSustain, UpdatePanning, module->profile.releasedSustainEndsLoop);
}

// L: the envelopes continue from tick `position`: the volume envelope where it is on, the
// panning envelope where the volume envelope has a sustain point (trackers read the wrong
// envelope's bit there, and songs are written against it).
void setEnvelopePositions(const Module* module, MusicChannel* channel, const Instrument* instrument,
                          uint8_t position)
{
    const uint8_t volumeType = volumeTypeOf(module, instrument);
    if (volumeType & EnvelopeOn)
        setEnvelopePosition(&channel->volumeEnvelope, instrument->volumePointCount,
                            instrument->volumeEnvelope, position);
    if (volumeType & EnvelopeSustain)
        setEnvelopePosition(&channel->panningEnvelope, instrument->panningPointCount,
                            instrument->panningEnvelope, position);
}

// Key-off: the sustain lets go and the fade-out starts. Where a key-off mutes the volume,
// a note without a volume envelope goes silent until a volume command brings it back, fading.
void releaseKey(const Module* module, MusicChannel* channel, const Instrument* instrument)
{
    channel->keyOff = 1;
    if (module->profile.keyOffMutesVolume && !(volumeTypeOf(module, instrument) & EnvelopeOn)) {
        channel->volume = 0;
        channel->flags |= UpdateVolume;
    }
}

// The tick K releases the key at: 0, or its parameter where the profile says so.
int keyOffTick(const Module* module, const PatternNote& cell)
{
    return module->profile.keyOffAtParameterTick ? cell.param : 0;
}

void fadeOut(MusicChannel* channel, const Instrument* instrument)
{
    channel->fadeoutVolume = std::max(0, channel->fadeoutVolume - instrument->fadeout);
    channel->flags |= UpdateVolume;
}

void startNote(const Module* module, MusicChannel* channel, const PatternNote& cell, const Sample* sample,
               bool portamento)
{
    effectNote(channel, cell, sample, portamento, module->profile);
    const int32_t realNote = cell.note + sample->relativeNote - 1;
    channel->realNote = static_cast<uint8_t>(realNote);
    channel->flags = NoteTrigger;
    // Where the profile keeps notes in range, one a semitone below C-0 has no pitch of its own
    // and starts again at the track's.
    if (realNote < 0 && module->profile.outOfRangeNotesIgnored)
        return;
    channel->notePeriod = notePeriod(isLinear(module), channel->realNote, channel->finetune);
    if (!portamento)
        channel->period = channel->notePeriod;
}

// A note that its sample's relative note moves out of the range played: below C-0 by more than
// a semitone, or above A#9.
bool transposedOutOfRange(const Module* module, const MusicChannel* channel, const PatternNote& cell)
{
    const int32_t number = cell.instrument ? cell.instrument - 1 : channel->instrument;
    if (number >= module->instrumentCount)
        return false;
    const Instrument& instrument = module->instruments[number];
    const uint8_t slot = instrument.sampleMap[cell.note - 1];
    if (slot >= maxInstrumentSamples)
        return false;
    const int32_t realNote = cell.note - 1 + instrument.samples[slot]->relativeNote;
    return realNote < -1 || realNote > highestPlayedNote;
}

bool isKeyOffAtTickZero(const Module* module, const PatternNote& cell)
{
    return cell.note == 255 || (cell.effect == EffectKeyOff && keyOffTick(module, cell) == 0);
}

// The note, instrument number and key-off as the profile reads them: it may ignore a note
// moved out of range, K00 beside the volume column's tone portamento, a note beside K00, and
// an instrument number alone that names no instrument.
PatternNote readCell(const Module* module, const MusicChannel* channel, PatternNote cell)
{
    const PlaybackProfile& profile = module->profile;
    if (isNote(cell.note) && profile.outOfRangeNotesIgnored && transposedOutOfRange(module, channel, cell))
        cell.note = 0;
    if (profile.volumePortamentoHidesK00 && cell.effect == EffectKeyOff && cell.param == 0 &&
        highNibble(cell.volume) == VolumeTonePortamento)
        cell.effect = 0;
    if (isNote(cell.note) && profile.noteBesideK00Ignored && cell.effect == EffectKeyOff && cell.param == 0)
        cell.note = 0;
    if (profile.lostInstrumentAloneIgnored && cell.note == 0 && cell.instrument > module->instrumentCount)
        cell.instrument = 0;
    return cell;
}

// The instrument reset; beside a key-off the profile may reset only the volume and panning,
// leaving the envelopes, the release and the fade-out going on, and it may put the silence
// of a lost instrument's note in the centre.
void resetForCell(const Module* module, MusicChannel* channel, const PatternNote& cell, const Lookup& lookup)
{
    if (module->profile.keyOffKeepsEnvelopeOnReset && isKeyOffAtTickZero(module, cell))
        resetVolumes(channel, lookup.sample);
    else
        resetChannel(channel, lookup.sample, module->profile);
    if (module->profile.lostInstrumentNoteCentred && lookup.instrument == &emptyInstrument &&
        isNote(cell.note))
        channel->panning = centrePanning;
}

// A row sets the pitch back to the period; where the profile says so only with a note or
// after a row of arpeggio or the effect column's vibrato, otherwise keeping the pitch the
// last tick left (the volume column's vibrato stays).
uint8_t rowStartFlags(const Module* module, const MusicChannel* channel, bool note)
{
    const bool setBack = !module->profile.rowKeepsPitch || note || channel->pitchSetBack;
    return setBack ? UpdateFrequency | UpdateVolume : UpdateVolume;
}

// What a cell's note, instrument and volume column do when they take effect: at tick 0,
// or at the tick a note delay names.
Lookup triggerCell(const Module* module, MusicChannel* channel, const PatternNote& written)
{
    const PatternNote cell = readCell(module, channel, written);
    const bool portamento = isPortamentoCell(module, cell);
    // Where the profile says so, an instrument number without a note, or beside the note of a
    // tone portamento, waits for the next note while the playing sample, its instrument's
    // envelopes and fade-out go on.
    const bool latch =
        cell.instrument && (isNote(cell.note) ? module->profile.portamentoInstrumentLatched && portamento
                                              : module->profile.instrumentAloneWaitsForNote);
    if (latch)
        channel->latchedInstrument = cell.instrument;
    else if (cell.instrument && !portamento)
        channel->instrument = static_cast<uint8_t>(cell.instrument - 1);
    else if (isNote(cell.note) && !portamento && channel->latchedInstrument)
        channel->instrument = static_cast<uint8_t>(channel->latchedInstrument - 1);
    if (isNote(cell.note) && !portamento) {
        channel->note = static_cast<uint8_t>(cell.note - 1);
        channel->latchedInstrument = 0;
    }
    const Lookup lookup = lookUpSample(module, channel);
    if (!portamento && !latch && lookup.instrument != &emptyInstrument)
        channel->sample = lookup.sample;

    channel->flags = 0;
    if (isNote(cell.note))
        startNote(module, channel, cell, lookup.sample, portamento);
    channel->periodOffset = 0;
    channel->flags |= rowStartFlags(module, channel, isNote(cell.note));
    // A key-off that mutes comes first: the row's instrument number and volume column then
    // give the released note its volume.
    const bool keyOff = isKeyOffAtTickZero(module, cell);
    const bool muteFirst = keyOff && module->profile.keyOffMutesVolume;
    if (muteFirst)
        releaseKey(module, channel, lookup.instrument);
    if (cell.instrument)
        resetForCell(module, channel, cell,
                     latch && channel->sample ? Lookup{lookup.instrument, channel->sample} : lookup);
    if (cell.volume)
        volumeColumnRow(channel, cell.volume, module->profile);
    if (keyOff && !muteFirst)
        releaseKey(module, channel, lookup.instrument);
    return lookup;
}

// The work of every tick after the cell's note: tremolo and tremor start afresh, envelopes
// step (where a note was read, a key-off without a volume envelope cuts the note unless it
// mutes it), a released note fades; the effect and the automatic vibrato follow.
void tickCommon(const Module* module, MusicChannel* channel, const PatternNote& cell, const Lookup& lookup,
                bool noteRead)
{
    // Tremolo holds what it did over the row's tick 0; a silence of tremor lasts until a
    // volume is set or slides.
    if (cell.effect != EffectTremolo)
        channel->volumeOffset = 0;
    const bool enveloped = volumeTypeOf(module, lookup.instrument) & EnvelopeOn;
    if (noteRead && !enveloped && channel->keyOff && !module->profile.keyOffMutesVolume)
        channel->volumeEnvelope.value = 0;
    stepEnvelopes(module, channel, lookup.instrument);
    if (channel->keyOff)
        fadeOut(channel, lookup.instrument);
}

// A cell without a note as a note delay or E90 reads it: the track's last note, if it had one.
PatternNote withLastNote(const MusicChannel* channel, PatternNote cell)
{
    if (cell.note == 0 && channel->notePeriod != 0)
        cell.note = static_cast<uint8_t>(channel->note + 1);
    return cell;
}

bool isRowRetrigger(const PatternNote& cell)
{
    return cell.effect == EffectExtended && cell.param == ExtendedRetrigger << 4;
}

const Sample* processRowCell(Player& player, MusicChannel* channel, const PatternNote& cell)
{
    const Module* module = player.playingModule;
    Lookup lookup;
    if (isRowRetrigger(cell)) {
        // E90 plays the track's last note again at once, keeping its volume and envelopes.
        lookup = triggerCell(module, channel, withLastNote(channel, cell));
    } else if (noteDelay(cell) == 0) {
        lookup = triggerCell(module, channel, cell);
    } else {
        lookup = lookUpSample(module, channel);
        channel->periodOffset = 0;
        channel->flags = rowStartFlags(module, channel, false);
    }
    channel->pitchSetBack = (cell.effect == EffectArpeggio && cell.param) || cell.effect == EffectVibrato ||
                            cell.effect == EffectVibratoVolumeSlide;
    if (cell.effect == EffectEnvelopePosition)
        setEnvelopePositions(module, channel, lookup.instrument, cell.param);
    tickCommon(module, channel, cell, lookup, true);
    effectRow(player, channel, cell);
    applyAutoVibrato(channel, lookup.instrument, isLinear(module));
    return lookup.sample;
}

// Of the volume column, a note delay's tick acts only on a volume or a panning it sets.
uint8_t delayedVolumeColumn(uint8_t volume)
{
    const bool setsVolume = volume >= 0x10 && volume <= 0x50;
    return setsVolume || highNibble(volume) == VolumeSetPanning ? volume : 0;
}

// A note delay's tick, after the volume column's work of that tick: the cell's note (the
// track's last note when it has none) starts as a plain note would, never as a tone
// portamento, and the envelopes start over, with or without an instrument number. A
// delayed key-off starts them over too, so the key is held again and nothing fades (where
// a key-off mutes or cuts a note without a volume envelope, that stays); its volume
// column's panning reaches the voice only with the next change of panning.
Lookup triggerDelayedCell(const Module* module, MusicChannel* channel, PatternNote cell)
{
    const bool keyOff = cell.note == 255;
    cell = withLastNote(channel, cell);
    cell.volume = delayedVolumeColumn(cell.volume);
    const uint8_t panningSlid = channel->flags & UpdatePanning;
    const Lookup lookup = triggerCell(module, channel, cell);
    restartEnvelopes(channel, module->profile);
    if (keyOff && !module->profile.keyOffMutesVolume &&
        !(volumeTypeOf(module, lookup.instrument) & EnvelopeOn))
        channel->volumeEnvelope.value = 0;
    if (keyOff && !cell.instrument)
        channel->flags &= static_cast<uint8_t>(~UpdatePanning);
    channel->flags |= panningSlid;
    return lookup;
}

// A later tick; during a pattern delay's repeats also tick 0, when notes are not read again.
const Sample* processTickCell(Player& player, MusicChannel* channel, const PatternNote& cell, bool repeat)
{
    const Module* module = player.playingModule;
    const int delay = noteDelay(cell);
    const bool delayedNote = !repeat && delay > 0 && module->tick == delay;
    channel->flags = 0;
    channel->periodOffset = 0;
    volumeColumnTick(channel, cell.volume, isLinear(module), module->profile);
    const Lookup lookup =
        delayedNote ? triggerDelayedCell(module, channel, cell) : lookUpSample(module, channel);
    if (!repeat && cell.effect == EffectKeyOff && cell.param > 0 && keyOffTick(module, cell) == module->tick)
        releaseKey(module, channel, lookup.instrument);
    tickCommon(module, channel, cell, lookup, delayedNote);
    effectTick(player, channel, cell);
    applyAutoVibrato(channel, lookup.instrument, isLinear(module));
    return lookup.sample;
}

// The voices last, so that a global volume set by any track reaches every track this tick.
void updateVoices(Player& player, const Sample* const* samples)
{
    const Module* module = player.playingModule;
    for (int c = 0; c < module->channelCount; ++c) {
        if (module->globalVolumeChanged)
            player.musicChannels[c].flags |= UpdateVolume;
        updateVoice(player, &player.musicChannels[c], samples[c]);
    }
}

// The order after a break in the last order (or a jump past the end): 0, or the restart
// position where the profile says so for a break.
int32_t wrapOrder(const Module* module)
{
    const bool restart = module->profile.breakInLastOrderRestarts && module->jumpOrder < 0 &&
                         module->restartPosition < module->songLength;
    return restart ? module->restartPosition : 0;
}

// The next order, from row 0 or, after a pattern loop in the pattern that ends, from the
// loop's start row where the next pattern has it; where the profile says so also past its
// end, an empty row from which the song goes on to the order after.
void enterNextPattern(Module* module)
{
    module->nextOrder = module->order + 1;
    if (module->nextOrder >= module->songLength)
        module->nextOrder = module->restartPosition;
    const int32_t startRow = module->patternStartRow;
    const bool kept = startRow < rowCountOf(module, module->nextOrder) || module->profile.startRowPastTheEnd;
    module->nextRow = kept ? startRow : 0;
    module->patternStartRow = 0;
}

// After a row: where a break, jump or loop of any track moves the song. A break or jump
// leaves the pattern, for the row that the last track asking for one gave: a break its row,
// a jump row 0, a loop its start row. A loop's start row stays with its track from pattern
// to pattern: one past this pattern's end ends it, and the next pattern starts there where
// it has that row.
void settleMoves(Module* module)
{
    if (module->jumpOrder >= 0 || module->breakRow >= 0) {
        int32_t order = module->jumpOrder >= 0 ? module->jumpOrder : module->order + 1;
        if (order >= module->songLength)
            order = wrapOrder(module);
        int32_t row = module->breakRow >= 0 ? module->breakRow : 0;
        if (row >= rowCountOf(module, order))
            row = 0;
        module->nextOrder = order;
        module->nextRow = row;
        module->patternStartRow = 0;
    } else if (module->loopRow >= rowCountOf(module, module->order)) {
        module->patternStartRow = module->loopRow;
        enterNextPattern(module);
    } else if (module->loopRow >= 0) {
        module->nextRow = module->loopRow;
        module->patternStartRow = module->nextRow;
    }
}

// After a row without a move: the next row, or the next pattern at this one's end.
void advanceRow(Module* module)
{
    module->nextRow = module->row + 1;
    if (module->nextRow >= rowCountOf(module, module->order))
        enterNextPattern(module);
}

// The later-tick work of every track; repeating marks the repeats of a delayed row.
void runTickCells(Player& player, bool repeating)
{
    const Module* module = player.playingModule;
    const PatternNote* cells = rowCells(module);
    const Sample* samples[musicChannelCount];
    for (int c = 0; c < module->channelCount; ++c)
        samples[c] = processTickCell(player, &player.musicChannels[c], cells[c], repeating);
    updateVoices(player, samples);
}

} // namespace

void setTempo(Player& player, int32_t bpm)
{
    Module* module = player.playingModule;
    if (!module)
        return;
    module->bpm = bpm;
    // The tick is 2.5 / BPM seconds; q is rounded to single precision on purpose, which
    // makes BPM 126 give 874 samples instead of 875.
    const float q = static_cast<float>(2.0 * std::max(bpm, 1) / 5.0);
    const double samples = player.sampleRate * (1000.0 / q) / 1000.0;
    module->samplesPerTick = std::max(1, static_cast<int32_t>(samples));
}

void processRow(Player& player)
{
    Module* module = player.playingModule;
    module->nextRow = -1;
    module->nextOrder = -1;
    module->jumpOrder = -1;
    module->breakRow = -1;
    module->loopRow = -1;
    const PatternNote* cells = rowCells(module);
    const Sample* samples[musicChannelCount];
    for (int c = 0; c < module->channelCount; ++c)
        samples[c] = processRowCell(player, &player.musicChannels[c], cells[c]);
    updateVoices(player, samples);
    settleMoves(module);
}

void processTick(Player& player)
{
    runTickCells(player, false);
}

void sequencerTick(Player& player)
{
    Module* module = player.playingModule;
    if (!module)
        return;
    module->globalVolumeChanged = 0;
    if (module->tick == 0 && module->patternDelay > 0) {
        module->patternDelay -= 1;
        runTickCells(player, true);
    } else if (module->tick == 0) {
        if (module->nextOrder >= 0)
            module->order = module->nextOrder;
        if (module->nextRow >= 0)
            module->row = module->nextRow;
        processRow(player);
        if (module->nextRow == -1)
            advanceRow(module);
    } else {
        processTick(player);
    }
    module->tick += 1;
    if (module->tick >= module->speed)
        module->tick = 0;
}

} // namespace kelpplay
