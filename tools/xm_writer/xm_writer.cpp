// xm_writer.cpp: serialises an XmSong into the XM file layout (little-endian, packed
// pattern cells, delta-coded sample data).
#include "tools/xm_writer/xm_writer.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int64_t standardHeaderSize = 276;       // from offset 60: 20 bytes of fields + 256 orders
constexpr int64_t instrumentHeaderSize = 263;     // with samples: 241 bytes of fields + 22 reserved
constexpr int64_t emptyInstrumentHeaderSize = 29; // up to and including the sample count
constexpr int sampleHeaderSize = 40;

using Bytes = std::vector<uint8_t>;

void put8(Bytes& out, int64_t value)
{
    out.push_back(static_cast<uint8_t>(value));
}

void put16(Bytes& out, int64_t value)
{
    put8(out, value);
    put8(out, value >> 8);
}

void put32(Bytes& out, int64_t value)
{
    put16(out, value);
    put16(out, value >> 16);
}

// A fixed-size text field, cut or padded with zeros.
void putText(Bytes& out, const std::string& text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        put8(out, i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void padTo(Bytes& out, size_t start, int64_t size)
{
    while (static_cast<int64_t>(out.size() - start) < size)
        put8(out, 0);
}

void writeHeader(Bytes& out, const XmSong& song)
{
    putText(out, "Extended Module: ", 17);
    putText(out, song.name, 20);
    put8(out, 0x1A);
    putText(out, song.trackerName, 20);
    put16(out, song.version);
    const size_t sizeStart = out.size();
    const int64_t headerSize = song.headerSizeOverride >= 0 ? song.headerSizeOverride : standardHeaderSize;
    put32(out, headerSize);
    put16(out, song.rawSongLength >= 0 ? song.rawSongLength : static_cast<int64_t>(song.orders.size()));
    put16(out, song.restartPosition);
    put16(out, song.channelCount);
    put16(out, song.rawPatternCount >= 0 ? song.rawPatternCount : static_cast<int64_t>(song.patterns.size()));
    put16(out, song.rawInstrumentCount >= 0 ? song.rawInstrumentCount
                                            : static_cast<int64_t>(song.instruments.size()));
    put16(out, song.flags);
    put16(out, song.defaultSpeed);
    put16(out, song.defaultBpm);
    for (size_t i = 0; i < 256; ++i)
        put8(out, i < song.orders.size() ? song.orders[i] : 0);
    padTo(out, sizeStart, headerSize);
}

void writeCell(Bytes& out, const XmCell& cell)
{
    const uint8_t fields[5] = {cell.note, cell.instrument, cell.volume, cell.effect, cell.param};
    if (cell.unpacked) {
        out.insert(out.end(), fields, fields + 5);
        return;
    }
    uint8_t mask = 0x80;
    for (int i = 0; i < 5; ++i)
        if (fields[i])
            mask |= static_cast<uint8_t>(1 << i);
    put8(out, mask);
    for (int i = 0; i < 5; ++i)
        if (fields[i])
            put8(out, fields[i]);
}

void writePattern(Bytes& out, const XmPattern& pattern)
{
    Bytes data;
    for (const XmCell& cell : pattern.cells)
        writeCell(data, cell);
    put32(out, pattern.headerLength);
    put8(out, 0);
    put16(out, pattern.rowCount);
    put16(out,
          pattern.packedSizeOverride >= 0 ? pattern.packedSizeOverride : static_cast<int64_t>(data.size()));
    for (int32_t i = 9; i < pattern.headerLength; ++i)
        put8(out, 0);
    out.insert(out.end(), data.begin(), data.end());
}

void writeEnvelopePoints(Bytes& out, const XmEnvelope& envelope)
{
    for (size_t i = 0; i < 12; ++i) {
        const XmEnvelopePoint point = i < envelope.points.size() ? envelope.points[i] : XmEnvelopePoint{};
        put16(out, point.tick);
        put16(out, point.value);
    }
}

int64_t pointCount(const XmEnvelope& envelope)
{
    return envelope.rawPointCount >= 0 ? envelope.rawPointCount
                                       : static_cast<int64_t>(envelope.points.size());
}

int64_t dataBytes(const XmSample& sample)
{
    return static_cast<int64_t>(sample.pcm.size()) * (sample.sixteenBit ? 2 : 1);
}

void writeSampleHeader(Bytes& out, const XmSample& sample)
{
    const int64_t unit = sample.sixteenBit ? 2 : 1;
    put32(out, sample.rawLengthBytes >= 0 ? sample.rawLengthBytes : dataBytes(sample));
    put32(out, int64_t{sample.loopStart} * unit);
    put32(out, int64_t{sample.loopLength} * unit);
    put8(out, sample.volume);
    put8(out, sample.finetune);
    const int type = static_cast<int>(sample.loop) | (sample.sixteenBit ? 0x10 : 0);
    put8(out, sample.typeOverride >= 0 ? sample.typeOverride : type);
    put8(out, sample.panning);
    put8(out, sample.relativeNote);
    put8(out, 0);
    putText(out, sample.name, 22);
}

// Delta coding: each stored value is the difference to the previous sample, modulo 2^bits.
void writeSampleData(Bytes& out, const XmSample& sample)
{
    Bytes data;
    int32_t previous = 0;
    for (int32_t value : sample.pcm) {
        const int32_t delta = value - previous;
        previous = value;
        if (sample.sixteenBit)
            put16(data, delta);
        else
            put8(data, delta);
    }
    const int64_t keep = sample.rawDataBytes >= 0 ? std::min<int64_t>(sample.rawDataBytes, data.size())
                                                  : static_cast<int64_t>(data.size());
    out.insert(out.end(), data.begin(), data.begin() + keep);
}

void writeInstrument(Bytes& out, const XmInstrument& instrument)
{
    const size_t start = out.size();
    const bool hasSamples = !instrument.samples.empty();
    const int64_t natural = hasSamples ? instrumentHeaderSize : emptyInstrumentHeaderSize;
    const int64_t headerSize = instrument.headerSizeOverride >= 0 ? instrument.headerSizeOverride : natural;
    put32(out, headerSize);
    putText(out, instrument.name, 22);
    put8(out, instrument.type);
    put16(out, instrument.rawSampleCount >= 0 ? instrument.rawSampleCount
                                              : static_cast<int64_t>(instrument.samples.size()));
    if (hasSamples) {
        put32(out, sampleHeaderSize);
        out.insert(out.end(), instrument.sampleMap, instrument.sampleMap + 96);
        writeEnvelopePoints(out, instrument.volumeEnvelope);
        writeEnvelopePoints(out, instrument.panningEnvelope);
        put8(out, pointCount(instrument.volumeEnvelope));
        put8(out, pointCount(instrument.panningEnvelope));
        for (const XmEnvelope* envelope : {&instrument.volumeEnvelope, &instrument.panningEnvelope}) {
            put8(out, envelope->sustain);
            put8(out, envelope->loopStart);
            put8(out, envelope->loopEnd);
        }
        put8(out, instrument.volumeEnvelope.type);
        put8(out, instrument.panningEnvelope.type);
        put8(out, instrument.vibratoType);
        put8(out, instrument.vibratoSweep);
        put8(out, instrument.vibratoDepth);
        put8(out, instrument.vibratoRate);
        put16(out, instrument.fadeout);
    }
    padTo(out, start, headerSize);
    for (const XmSample& sample : instrument.samples)
        writeSampleHeader(out, sample);
    for (const XmSample& sample : instrument.samples)
        writeSampleData(out, sample);
}

} // namespace

XmPattern makeXmPattern(int rowCount, int channelCount)
{
    XmPattern pattern;
    pattern.rowCount = rowCount;
    pattern.channelCount = channelCount;
    pattern.cells.resize(static_cast<size_t>(std::max(0, rowCount * channelCount)));
    return pattern;
}

std::vector<uint8_t> writeXm(const XmSong& song)
{
    Bytes out;
    writeHeader(out, song);
    for (const XmPattern& pattern : song.patterns)
        writePattern(out, pattern);
    for (const XmInstrument& instrument : song.instruments)
        writeInstrument(out, instrument);
    if (song.truncateTo >= 0 && song.truncateTo < static_cast<int64_t>(out.size()))
        out.resize(static_cast<size_t>(song.truncateTo));
    return out;
}

bool saveXm(const XmSong& song, const char* path)
{
    const Bytes bytes = writeXm(song);
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
