// sequencer.cpp: tick length, rows, orders, pattern breaks, and the per-track work of
// row ticks and later ticks. Depends on: module.h, effects.h, envelope.h, pitch.h, voice.h.
#include "music/sequencer.h"

#include "music/effects.h"
#include "music/envelope.h"
#include "music/mixer.h"
#include "music/pitch.h"
#include "music/voice.h"

#include <algorithm>

namespace {

bool isNote(uint8_t note)
{
    return note != 0 && note != 255;
}

bool isPortamentoCell(const PatternNote& cell)
{
    return cell.effect == 3 || cell.effect == 5;
}

const PatternNote* rowCells(const Module* module)
{
    const Pattern& pattern = module->patterns[module->orderTable[module->order]];
    return pattern.cells + static_cast<size_t>(module->row) * static_cast<size_t>(module->channelCount);
}

struct Lookup {
    const Instrument* instrument;
    Sample* sample;
};

Lookup lookUpSample(const Module* module, const MusicChannel* channel)
{
    if (channel->instrument >= module->instrumentCount)
        return {&emptyInstrument, &emptySample};
    const Instrument* instrument = &module->instruments[channel->instrument];
    const uint8_t slot = instrument->sampleMap[channel->note];
    return {instrument, slot < maxInstrumentSamples ? instrument->samples[slot] : &emptySample};
}

void stepVolumeEnvelope(MusicChannel* channel, const Instrument* instrument)
{
    stepEnvelope(channel, &channel->volumeEnvelope, instrument->volumeType, instrument->volumePointCount,
                 instrument->volumeEnvelope, instrument->volumeLoopEnd, instrument->volumeLoopStart,
                 instrument->volumeSustain, UpdateVolume);
}

void fadeOut(MusicChannel* channel, const Instrument* instrument)
{
    channel->fadeoutVolume = std::max(0, channel->fadeoutVolume - instrument->fadeout);
    channel->flags |= UpdateVolume;
}

void startNote(const Module* module, MusicChannel* channel, const PatternNote& cell, const Sample* sample,
               bool portamento)
{
    channel->realNote = static_cast<uint8_t>(cell.note + sample->relativeNote - 1);
    if (module->flags & linearFrequencies)
        channel->notePeriod = linearNotePeriod(channel->realNote, sample->finetune);
    if (!portamento)
        channel->period = channel->notePeriod;
    channel->flags = NoteTrigger;
}

void processRowCell(Module* module, MusicChannel* channel, const PatternNote& cell)
{
    const bool portamento = isPortamentoCell(cell);
    if (cell.instrument && !portamento)
        channel->instrument = static_cast<uint8_t>(cell.instrument - 1);
    if (isNote(cell.note) && !portamento)
        channel->note = static_cast<uint8_t>(cell.note - 1);
    const Lookup lookup = lookUpSample(module, channel);
    if (!portamento && lookup.instrument != &emptyInstrument)
        channel->sample = lookup.sample;

    channel->flags = 0;
    if (isNote(cell.note))
        startNote(module, channel, cell, lookup.sample, portamento);
    channel->periodOffset = 0;
    channel->flags |= UpdateFrequency | UpdateVolume;
    if (cell.instrument)
        resetChannel(channel, lookup.sample);
    if (cell.volume)
        volumeColumnRow(channel, cell.volume);
    if (cell.note == 255 || cell.effect == 20)
        channel->keyOff = 1;

    if (lookup.instrument->volumeType & EnvelopeOn) {
        if (!channel->volumeEnvelope.finished)
            stepVolumeEnvelope(channel, lookup.instrument);
    } else if (channel->keyOff) {
        channel->volumeEnvelope.value = 0;
    }
    if (channel->keyOff)
        fadeOut(channel, lookup.instrument);
    effectRow(module, channel, cell);
    updateVoice(channel, lookup.sample, module);
}

void processTickCell(Module* module, MusicChannel* channel, const PatternNote& cell)
{
    const Lookup lookup = lookUpSample(module, channel);
    channel->flags = 0;
    channel->periodOffset = 0;
    if ((lookup.instrument->volumeType & EnvelopeOn) && !channel->volumeEnvelope.finished)
        stepVolumeEnvelope(channel, lookup.instrument);
    if (channel->keyOff)
        fadeOut(channel, lookup.instrument);
    volumeColumnTick(channel, cell.volume);
    effectTick(module, channel, cell);
    updateVoice(channel, lookup.sample, module);
}

// After a row without a break: the next row, or the next order at the pattern's end.
void advanceRow(Module* module)
{
    module->nextRow = module->row + 1;
    if (module->nextRow >= module->patterns[module->orderTable[module->order]].rowCount) {
        module->nextOrder = module->order + 1;
        if (module->nextOrder >= module->songLength)
            module->nextOrder = module->restartPosition;
        module->nextRow = 0;
    }
}

} // namespace

void setTempo(Module* module, int32_t bpm)
{
    if (!module)
        return;
    module->bpm = bpm;
    // The tick is 2.5 / BPM seconds; q is rounded to single precision on purpose, which
    // makes BPM 126 give 874 samples instead of 875.
    const float q = static_cast<float>(2.0 * std::max(bpm, 1) / 5.0);
    const double samples = sampleRate * (1000.0 / q) / 1000.0;
    module->samplesPerTick = std::max(1, static_cast<int32_t>(samples));
}

void processRow(Module* module)
{
    module->nextRow = -1;
    module->nextOrder = -1;
    const PatternNote* cells = rowCells(module);
    for (int c = 0; c < module->channelCount; ++c)
        processRowCell(module, &musicChannels[c], cells[c]);
}

void processTick(Module* module)
{
    const PatternNote* cells = rowCells(module);
    for (int c = 0; c < module->channelCount; ++c)
        processTickCell(module, &musicChannels[c], cells[c]);
}

void sequencerTick(Module* module)
{
    if (!module)
        return;
    if (module->tick == 0) {
        if (module->nextOrder >= 0)
            module->order = module->nextOrder;
        if (module->nextRow >= 0)
            module->row = module->nextRow;
        processRow(module);
        if (module->nextRow == -1)
            advanceRow(module);
    } else {
        processTick(module);
    }
    module->tick += 1;
    if (module->tick >= module->speed)
        module->tick = 0;
}
