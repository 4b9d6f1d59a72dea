// loader.cpp: parses an XM module into a Module: header, packed patterns, instruments
// with envelopes, sample headers and delta-coded sample data (all kept as 16-bit PCM
// with a loop guard sample). Bad files are refused or repaired so that nothing reads
// outside its data or allocates without bound; a file cut short is refused where nothing
// of it could play, and otherwise loads with what it holds and a warning.
#include "music/loader.h"

#include "music/memory_stream.h"
#include "music/output_ring.h"
#include "music/sequencer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace kelpplay {

namespace {

constexpr char xmId[] = "Extended Module: ";
constexpr uint16_t firstSupportedVersion = 0x0104; // older files lay their parts out otherwise
constexpr int maxChannels = 32;
constexpr int maxInstruments = 128;
constexpr int maxSongLength = 256;
constexpr int maxPatterns = 256; // pattern numbers are bytes; keeps memory bounded
constexpr int maxRows = 256;
constexpr int substituteRows = 64;          // a pattern with 0 or more than 256 rows plays this empty
constexpr uint32_t patternHeaderLength = 9; // the fields read; a longer header is skipped
constexpr int lowestBpm = 32;
constexpr int envelopeValueLimit = 64;

// ---------------------------------------------------------------------------------------
// Reading: every read starts from zeros, so data past the end reads as 0, and a read that
// finds the end notes it.
// ---------------------------------------------------------------------------------------
struct Source {
    OpenStream stream;
    int64_t size;               // bytes in the stream
    const MusicMemory* memory;  // the module's heap
    mutable bool ended = false; // a read ran past the end of the data
};

void readBytes(const Source& source, void* destination, int32_t count)
{
    std::memset(destination, 0, static_cast<size_t>(count));
    if (readStream(destination, count, source.stream) < count)
        source.ended = true;
}
uint8_t read8(const Source& source)
{
    uint8_t value;
    readBytes(source, &value, 1);
    return value;
}

uint16_t read16(const Source& source)
{
    uint8_t bytes[2];
    readBytes(source, bytes, 2);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t read32(const Source& source)
{
    uint8_t bytes[4];
    readBytes(source, bytes, 4);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

int64_t position(const Source& source)
{
    return tellStream(source.stream);
}

// Seeks to an absolute position, kept within the data.
void seekTo(const Source& source, int64_t target)
{
    seekStream(source.stream, static_cast<int32_t>(std::clamp<int64_t>(target, 0, source.size)), 0);
}

int64_t bytesLeft(const Source& source)
{
    return std::max<int64_t>(0, source.size - position(source));
}

// ---------------------------------------------------------------------------------------
// Header and patterns
// ---------------------------------------------------------------------------------------
// A name field of the file: its bytes up to the first zero, non-printing ones as spaces.
void readName(const Source& source, char* name, int32_t length)
{
    readBytes(source, name, length);
    name[length] = 0;
    for (int32_t i = 0; i < length && name[i]; ++i)
        if (static_cast<unsigned char>(name[i]) < 32)
            name[i] = ' ';
}

LoadError readHeader(Module* module, const Source& source, uint32_t* headerSize, int32_t* filePatterns)
{
    seekTo(source, 17);
    readName(source, module->title, 20);
    seekTo(source, 38);
    readName(source, module->trackerName, 20);
    module->version = read16(source);
    if (source.ended)
        return LoadError::endsInHeader;
    if (module->version < firstSupportedVersion)
        return LoadError::unsupportedVersion;
    *headerSize = read32(source);
    const uint16_t songLength = read16(source);
    const uint16_t restart = read16(source);
    const uint16_t channels = read16(source);
    *filePatterns = read16(source);
    const uint16_t instruments = read16(source);
    module->flags = read16(source);
    const uint16_t speed = read16(source);
    const uint16_t bpm = read16(source);
    readBytes(source, module->orderTable, 256);
    if (source.ended || 60 + int64_t{*headerSize} > source.size)
        return LoadError::endsInHeader;

    if (channels == 0 || channels > maxChannels || instruments > maxInstruments || songLength == 0 ||
        songLength > maxSongLength || *filePatterns > maxPatterns)
        return LoadError::invalid;
    module->songLength = static_cast<int16_t>(songLength);
    module->restartPosition = static_cast<int16_t>(restart < songLength ? restart : 0);
    module->channelCount = static_cast<int16_t>(channels);
    module->instrumentCount = static_cast<int16_t>(instruments);
    module->defaultSpeed = static_cast<int16_t>(std::min<int>(speed, INT16_MAX));
    module->defaultBpm = static_cast<int16_t>(bpm == 0 ? lowestBpm : std::min<int>(bpm, INT16_MAX));
    return LoadError::none;
}

void decodeCell(const Source& source, PatternNote* cell)
{
    const uint8_t first = read8(source);
    if (first & 0x80) {
        uint8_t* fields[5] = {&cell->note, &cell->instrument, &cell->volume, &cell->effect, &cell->param};
        for (int i = 0; i < 5; ++i)
            if (first & (1 << i))
                *fields[i] = read8(source);
    } else {
        cell->note = first;
        cell->instrument = read8(source);
        cell->volume = read8(source);
        cell->effect = read8(source);
        cell->param = read8(source);
    }
    if (cell->note == 97)
        cell->note = 255;
    else if (cell->note > 97)
        cell->note = 0;
    if (cell->instrument > maxInstruments)
        cell->instrument = 0;
}

bool allocateCells(const Module* module, Pattern* pattern, int32_t rowCount)
{
    pattern->rowCount = rowCount;
    pattern->cells = static_cast<PatternNote*>(
        musicAlloc(module->memory, static_cast<size_t>(rowCount) * static_cast<size_t>(module->channelCount),
                   sizeof(PatternNote)));
    return pattern->cells != nullptr;
}

bool readPattern(Module* module, const Source& source, Pattern* pattern)
{
    // The cells follow the header's length as it says, which some trackers make longer than 9.
    const int64_t start = position(source);
    const uint32_t headerLength = read32(source);
    read8(source); // packing type
    const uint16_t rowCount = read16(source);
    const uint16_t packedSize = read16(source);
    if (headerLength > patternHeaderLength)
        seekTo(source, start + headerLength);
    if (rowCount == 0 || rowCount > maxRows) {
        seekTo(source, position(source) + packedSize);
        return allocateCells(module, pattern, substituteRows);
    }
    if (!allocateCells(module, pattern, rowCount))
        return false;
    if (packedSize != 0) {
        const int32_t cellCount = rowCount * module->channelCount;
        for (int32_t i = 0; i < cellCount; ++i)
            decodeCell(source, &pattern->cells[i]);
    }
    return true;
}

// What a file cut short lacks, once: the first part that a read found the end in.
void noteEnd(Module* module, const Source& source, const char* part, int32_t number, int32_t count)
{
    if (source.ended && !module->loadWarning[0])
        std::snprintf(module->loadWarning, sizeof module->loadWarning,
                      "the file ends inside %s %d of %d: what is missing plays as silence", part, number,
                      count);
}

LoadError readPatterns(Module* module, const Source& source, int32_t filePatterns)
{
    int32_t highest = 0;
    for (int i = 0; i < module->songLength; ++i)
        highest = std::max<int32_t>(highest, module->orderTable[i]);
    module->referencedPatternCount = highest + 1;
    module->patternCount = std::max(module->referencedPatternCount, filePatterns);
    module->patterns = static_cast<Pattern*>(
        musicAlloc(module->memory, static_cast<size_t>(module->patternCount), sizeof(Pattern)));
    if (!module->patterns)
        return LoadError::outOfMemory;
    for (int32_t p = 0; p < filePatterns; ++p) {
        if (!readPattern(module, source, &module->patterns[p]))
            return LoadError::outOfMemory;
        if (source.ended && p == 0)
            return LoadError::endsBeforePatterns;
        noteEnd(module, source, "pattern", p + 1, filePatterns);
    }
    for (int32_t p = filePatterns; p < module->referencedPatternCount; ++p)
        if (!allocateCells(module, &module->patterns[p], substituteRows))
            return LoadError::outOfMemory;
    return LoadError::none;
}

// ---------------------------------------------------------------------------------------
// Instruments
// ---------------------------------------------------------------------------------------
void readEnvelopePoints(const Source& source, EnvelopePoint* points)
{
    for (int i = 0; i < maxEnvelopePoints; ++i) {
        points[i].tick = read16(source);
        points[i].value = read16(source);
    }
}

// Keeps the envelope inside its points: counts cut to 12, values to 64, points cut where
// the ticks run backward (the step would never reach them), features whose points lie
// outside switched off, and envelopes of fewer than 2 points off.
void repairEnvelope(EnvelopePoint* points, uint8_t* count, uint8_t* type, uint8_t sustain, uint8_t loopStart,
                    uint8_t loopEnd, uint8_t* onePointType)
{
    *count = std::min<uint8_t>(*count, maxEnvelopePoints);
    for (int i = 0; i < *count; ++i) {
        points[i].value = std::min<uint16_t>(points[i].value, envelopeValueLimit);
        if (i > 0 && points[i].tick < points[i - 1].tick) {
            *count = static_cast<uint8_t>(i);
            break;
        }
    }
    if (sustain >= *count)
        *type &= static_cast<uint8_t>(~EnvelopeSustain);
    if (loopStart >= *count || loopEnd >= *count)
        *type &= static_cast<uint8_t>(~EnvelopeLoop);
    // A one-point envelope is off; profiles that hold it at its point read *onePointType.
    *onePointType = *count == 1 ? static_cast<uint8_t>(*type & EnvelopeOn) : 0;
    if (*count < 2)
        *type = 0;
}

void readInstrumentHeader(const Source& source, Instrument* instrument)
{
    read32(source); // sample header size: always 40
    readBytes(source, instrument->sampleMap, sizeof instrument->sampleMap);
    readEnvelopePoints(source, instrument->volumeEnvelope);
    readEnvelopePoints(source, instrument->panningEnvelope);
    instrument->volumePointCount = read8(source);
    instrument->panningPointCount = read8(source);
    instrument->volumeSustain = read8(source);
    instrument->volumeLoopStart = read8(source);
    instrument->volumeLoopEnd = read8(source);
    instrument->panningSustain = read8(source);
    instrument->panningLoopStart = read8(source);
    instrument->panningLoopEnd = read8(source);
    instrument->volumeType = read8(source);
    instrument->panningType = read8(source);
    instrument->vibratoType = read8(source);
    instrument->vibratoSweep = read8(source);
    instrument->vibratoDepth = read8(source);
    instrument->vibratoRate = read8(source);
    instrument->fadeout = static_cast<uint16_t>(read16(source) * 2);
    repairEnvelope(instrument->volumeEnvelope, &instrument->volumePointCount, &instrument->volumeType,
                   instrument->volumeSustain, instrument->volumeLoopStart, instrument->volumeLoopEnd,
                   &instrument->volumeOnePointType);
    repairEnvelope(instrument->panningEnvelope, &instrument->panningPointCount, &instrument->panningType,
                   instrument->panningSustain, instrument->panningLoopStart, instrument->panningLoopEnd,
                   &instrument->panningOnePointType);
}

// The loop as the file gives it, in samples, before it is checked against the data.
struct FileLoop {
    uint32_t start;
    uint32_t length;
};

void readSampleHeader(const Source& source, Sample* sample, FileLoop* loop)
{
    sample->length = read32(source);
    loop->start = read32(source);
    loop->length = read32(source);
    sample->volume = read8(source);
    sample->finetune = static_cast<int8_t>(read8(source));
    const uint8_t type = read8(source);
    sample->loopMode = LoopNone;
    sample->bits = 8;
    if (type & 1)
        sample->loopMode = LoopForward;
    if (type & 2)
        sample->loopMode = LoopPingPong;
    if (type & 0x10)
        sample->bits = 16;
    if (sample->bits == 16) {
        sample->length >>= 1;
        loop->start >>= 1;
        loop->length >>= 1;
    }
    if (sample->loopMode == LoopNone || loop->length == 0)
        sample->loopMode = LoopNone;
    sample->panning = read8(source);
    sample->relativeNote = static_cast<int8_t>(read8(source));
    read8(source); // reserved
    readName(source, sample->name, nameLength);
}

// Cuts the loop to the data; a loop starting at or past the end is switched off.
void fitLoop(Sample* sample, const FileLoop& loop)
{
    if (sample->loopMode != LoopNone && loop.start >= sample->length)
        sample->loopMode = LoopNone;
    if (sample->loopMode == LoopNone) {
        sample->loopStart = 0;
        sample->loopLength = static_cast<int32_t>(sample->length);
        return;
    }
    sample->loopStart = static_cast<int32_t>(loop.start);
    sample->loopLength = static_cast<int32_t>(std::min<uint32_t>(loop.length, sample->length - loop.start));
}

// Reads (or lets the hook supply) one sample's data; a length beyond the data left in the
// file is cut to what is there.
bool readSampleData(Module* module, const Source& source, Sample* sample, int32_t instrument, int32_t slot)
{
    const int64_t bytesPerSample = sample->bits / 8;
    if (int64_t{sample->length} * bytesPerSample > bytesLeft(source)) {
        sample->length = static_cast<uint32_t>(bytesLeft(source) / bytesPerSample);
        source.ended = true;
    }
    if (sample->length == 0)
        return true;
    const int32_t fileBytes = static_cast<int32_t>(sample->length * bytesPerSample);
    const size_t bufferSamples = size_t{sample->length} + 8;
    auto* buffer = static_cast<uint8_t*>(musicAlloc(module->memory, bufferSamples, 2));
    if (!buffer)
        return false;
    if (module->sampleHook) {
        module->sampleHook(buffer, fileBytes, sample->bits, instrument, slot);
        seekTo(source, position(source) + fileBytes);
    } else {
        readBytes(source, buffer, fileBytes);
    }

    int16_t* data = nullptr;
    if (sample->bits == 8) {
        data = static_cast<int16_t*>(musicAlloc(module->memory, bufferSamples, sizeof(int16_t)));
        if (!data) {
            musicFree(module->memory, buffer);
            return false;
        }
        for (uint32_t i = 0; i < sample->length; ++i)
            data[i] = static_cast<int16_t>(static_cast<int8_t>(buffer[i]) * 256);
        musicFree(module->memory, buffer);
        sample->bits = 16;
    } else {
        data = reinterpret_cast<int16_t*>(buffer);
        for (uint32_t i = 0; i < sample->length; ++i)
            data[i] = static_cast<int16_t>(buffer[2 * i] | buffer[2 * i + 1] << 8);
    }
    sample->data = data;
    if (!module->sampleHook) {
        uint16_t sum = 0;
        for (uint32_t i = 0; i < sample->length; ++i) {
            sum = static_cast<uint16_t>(sum + static_cast<uint16_t>(data[i]));
            data[i] = static_cast<int16_t>(sum);
        }
    }
    return true;
}

// The element behind the loop is what playback continues with, for the interpolation.
void writeLoopGuard(Sample* sample)
{
    if (!sample->data)
        return;
    const int32_t end = sample->loopStart + sample->loopLength;
    if (sample->loopMode == LoopPingPong)
        sample->data[end] = sample->data[end - 1];
    else if (sample->loopMode == LoopForward)
        sample->data[end] = sample->data[sample->loopStart];
}

// What the instruments hold; each step is one more that counts against a file cut short.
struct InstrumentsRead {
    int64_t sampleDataBytes; // sample data found in the file so far
};

LoadError readInstrument(Module* module, const Source& source, int32_t index, InstrumentsRead* read)
{
    Instrument* instrument = &module->instruments[index];
    const int64_t start = position(source);
    const int64_t end = start + read32(source);
    readName(source, instrument->name, nameLength);
    read8(source); // type
    const uint16_t sampleCount = read16(source);
    if (sampleCount > maxInstrumentSamples)
        return LoadError::invalid;
    instrument->sampleCount = sampleCount;
    for (int slot = 0; slot < maxInstrumentSamples; ++slot)
        instrument->samples[slot] = &emptySample;
    if (sampleCount == 0) {
        seekTo(source, end);
        return LoadError::none;
    }
    readInstrumentHeader(source, instrument);
    seekTo(source, end);

    FileLoop loops[maxInstrumentSamples];
    Sample* samples[maxInstrumentSamples];
    for (int slot = 0; slot < sampleCount; ++slot) {
        samples[slot] = static_cast<Sample*>(musicAlloc(module->memory, 1, sizeof(Sample)));
        if (!samples[slot])
            return LoadError::outOfMemory;
        instrument->samples[slot] = samples[slot];
        readSampleHeader(source, samples[slot], &loops[slot]);
    }
    for (int slot = 0; slot < sampleCount; ++slot) {
        Sample* sample = samples[slot];
        const int64_t before = position(source);
        if (!readSampleData(module, source, sample, index, slot))
            return LoadError::outOfMemory;
        read->sampleDataBytes += position(source) - before;
        fitLoop(sample, loops[slot]);
        writeLoopGuard(sample);
    }
    return LoadError::none;
}

// A file that ends before any sample data has nothing to play; one cut later plays what it
// holds.
LoadError readInstruments(Module* module, const Source& source)
{
    module->instruments = static_cast<Instrument*>(
        musicAlloc(module->memory, static_cast<size_t>(module->instrumentCount), sizeof(Instrument)));
    if (!module->instruments)
        return LoadError::outOfMemory;
    InstrumentsRead read{0};
    for (int32_t i = 0; i < module->instrumentCount; ++i) {
        const LoadError error = readInstrument(module, source, i, &read);
        if (error != LoadError::none)
            return error;
        if (source.ended && read.sampleDataBytes == 0)
            return LoadError::endsBeforeSampleData;
        noteEnd(module, source, "instrument", i + 1, module->instrumentCount);
    }
    return LoadError::none;
}

// Releases everything the module owns and the module; safe on a partly filled one.
void releaseModule(Module* module)
{
    const MusicMemory memory = module->memory;
    if (module->instruments) {
        for (int32_t i = 0; i < module->instrumentCount; ++i) {
            Instrument* instrument = &module->instruments[i];
            for (int32_t slot = 0; slot < instrument->sampleCount; ++slot) {
                const Sample* sample = instrument->samples[slot];
                if (sample && sample != &emptySample) {
                    musicFree(memory, sample->data);
                    musicFree(memory, const_cast<Sample*>(sample)); // the module's own
                }
            }
        }
        musicFree(memory, module->instruments);
    }
    if (module->patterns) {
        for (int32_t p = 0; p < module->patternCount; ++p)
            musicFree(memory, module->patterns[p].cells);
        musicFree(memory, module->patterns);
    }
    musicFree(memory, module);
}

} // namespace

LoadError parseModule(Module* module, const OpenStream& stream)
{
    if (!module || !stream.handle)
        return LoadError::cannotOpen;
    seekStream(stream, 0, 2);
    const Source source{stream, tellStream(stream), &module->memory};
    seekTo(source, 0);
    char id[sizeof xmId - 1];
    readBytes(source, id, sizeof id);
    if (std::memcmp(id, xmId, sizeof id) != 0)
        return LoadError::notXm;
    module->tickHandler = sequencerTick;
    module->initialGlobalVolume = 64;

    uint32_t headerSize = 0;
    int32_t filePatterns = 0;
    LoadError error = readHeader(module, source, &headerSize, &filePatterns);
    if (error != LoadError::none)
        return error;
    seekTo(source, 60 + int64_t{headerSize});
    error = readPatterns(module, source, filePatterns);
    // Patterns cut short leave the instruments unread, which refuses the file there.
    return error == LoadError::none ? readInstruments(module, source) : error;
}

Module* loadModule(Player& player, const void* name, SampleHook hook, LoadError* error)
{
    LoadError result = LoadError::outOfMemory;
    auto* module = static_cast<Module*>(musicAlloc(player.memory, 1, sizeof(Module)));
    if (module) {
        module->memory = player.memory;
        module->sampleHook = hook;
        const OpenStream stream = openStream(player.fileCallbacks, name);
        result = parseModule(module, stream);
        closeStream(stream);
        if (result != LoadError::none) {
            releaseModule(module);
            module = nullptr;
        }
    }
    if (error)
        *error = result;
    return module;
}

Module* loadModuleFromMemory(Player& player, const void* bytes, size_t byteCount, SampleHook hook,
                             LoadError* error)
{
    if (byteCount > INT32_MAX) {
        if (error)
            *error = LoadError::invalid;
        return nullptr; // the loader's positions are 32-bit
    }
    setFileCallbacks<openMemoryStream, closeMemoryStream, readMemoryStream, seekMemoryStream,
                     tellMemoryStream>(player.fileCallbacks);
    MemoryBytes source{bytes, static_cast<int32_t>(byteCount)};
    return loadModule(player, &source, hook, error);
}

bool freeModule(Player& player, Module* module)
{
    if (!module)
        return false;
    if (module == player.playingModule)
        stopPlayback(player);
    releaseModule(module);
    return true;
}

} // namespace kelpplay
