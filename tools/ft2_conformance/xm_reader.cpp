// xm_reader.cpp: walks an XM file's header, patterns and instruments.
#include "tools/ft2_conformance/xm_reader.h"

#include <stdexcept>
#include <string>

namespace ft2conformance {

namespace {

constexpr size_t headerSizeAt = 60;

// Bounds-checked little-endian reads.
class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& data) : bytes(data) {}

    void need(size_t at, size_t count) const
    {
        if (at > bytes.size() || count > bytes.size() - at)
            throw std::runtime_error("the XM file ends early (at byte " + std::to_string(at) + ")");
    }
    uint8_t u8(size_t at) const
    {
        need(at, 1);
        return bytes[at];
    }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); }
    uint32_t u32(size_t at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    size_t size() const { return bytes.size(); }

private:
    const std::vector<uint8_t>& bytes;
};

struct SongHeader {
    size_t patternsAt;
    int channels;
    int patterns;
    int instruments;
    int firstPattern;
    bool linear;
};

SongHeader readSongHeader(const ByteReader& in)
{
    static const char signature[] = "Extended Module: ";
    in.need(0, 80);
    for (size_t i = 0; i < sizeof signature - 1; ++i)
        if (in.u8(i) != static_cast<uint8_t>(signature[i]))
            throw std::runtime_error("not an XM file");
    SongHeader header{};
    header.patternsAt = headerSizeAt + in.u32(headerSizeAt);
    const int songLength = in.u16(64);
    header.channels = in.u16(68);
    header.patterns = in.u16(70);
    header.instruments = in.u16(72);
    header.linear = (in.u16(74) & 1) != 0;
    header.firstPattern = songLength > 0 ? in.u8(80) : 0;
    return header;
}

// The cells of row 0 with a note or instrument.
std::vector<XmCellInfo> readFirstRow(const ByteReader& in, size_t at, int channels)
{
    std::vector<XmCellInfo> cells;
    for (int channel = 0; channel < channels; ++channel) {
        const uint8_t flags = in.u8(at);
        int fields[5] = {};
        if (flags & 0x80) {
            ++at;
            for (int field = 0; field < 5; ++field)
                if (flags & 1 << field)
                    fields[field] = in.u8(at++);
        } else {
            for (int& field : fields)
                field = in.u8(at++);
        }
        if (fields[0] != 0 || fields[1] != 0)
            cells.push_back({channel, fields[0], fields[1]});
    }
    return cells;
}

// Reads the patterns; returns where the instruments start and fills the first row played.
size_t readPatterns(const ByteReader& in, const SongHeader& header, std::vector<XmCellInfo>& firstRow)
{
    size_t at = header.patternsAt;
    for (int pattern = 0; pattern < header.patterns; ++pattern) {
        const size_t headerLength = in.u32(at);
        const size_t packedSize = in.u16(at + 7);
        const size_t data = at + headerLength;
        in.need(data, packedSize);
        if (pattern == header.firstPattern && packedSize > 0)
            firstRow = readFirstRow(in, data, header.channels);
        at = data + packedSize;
    }
    return at;
}

std::vector<float> decodeSample(const ByteReader& in, size_t at, size_t bytes, bool sixteenBit)
{
    in.need(at, bytes);
    std::vector<float> pcm;
    if (sixteenBit) {
        int16_t value = 0;
        for (size_t i = 0; i + 1 < bytes; i += 2) {
            value = static_cast<int16_t>(value + static_cast<int16_t>(in.u16(at + i)));
            pcm.push_back(value / 32768.0f);
        }
    } else {
        int8_t value = 0;
        for (size_t i = 0; i < bytes; ++i) {
            value = static_cast<int8_t>(value + static_cast<int8_t>(in.u8(at + i)));
            pcm.push_back(value / 128.0f);
        }
    }
    return pcm;
}

SampleLoop loopOf(uint8_t type)
{
    if (type & 2)
        return SampleLoop::pingPong;
    return type & 1 ? SampleLoop::forward : SampleLoop::none;
}

// Reads one instrument at `at`; returns where the next one starts.
size_t readInstrument(const ByteReader& in, size_t at, XmInstrumentInfo& instrument)
{
    const size_t headerLength = in.u32(at);
    const int sampleCount = in.u16(at + 27);
    if (sampleCount == 0)
        return at + headerLength;
    const size_t sampleHeaderLength = in.u32(at + 29);
    for (size_t note = 0; note < instrument.sampleForNote.size(); ++note)
        instrument.sampleForNote[note] = in.u8(at + 33 + note);
    size_t header = at + headerLength;
    std::vector<bool> sixteenBit;
    for (int i = 0; i < sampleCount; ++i, header += sampleHeaderLength) {
        XmSampleInfo sample;
        const uint8_t type = in.u8(header + 14);
        const uint32_t frameBytes = type & 0x10 ? 2 : 1;
        sixteenBit.push_back(frameBytes == 2);
        sample.dataBytes = in.u32(header);
        sample.loop = loopOf(type);
        sample.loopStart = in.u32(header + 4) / frameBytes;
        sample.loopLength = in.u32(header + 8) / frameBytes;
        sample.volume = in.u8(header + 12);
        sample.finetune = static_cast<int8_t>(in.u8(header + 13));
        sample.panning = in.u8(header + 15);
        sample.relativeNote = static_cast<int8_t>(in.u8(header + 16));
        instrument.samples.push_back(sample);
    }
    size_t data = header;
    for (size_t i = 0; i < instrument.samples.size(); ++i) {
        XmSampleInfo& sample = instrument.samples[i];
        sample.dataOffset = data;
        sample.pcm = decodeSample(in, data, sample.dataBytes, sixteenBit[i]);
        data += sample.dataBytes;
    }
    return data;
}

} // namespace

XmModuleInfo readXmModule(const std::vector<uint8_t>& bytes)
{
    const ByteReader in(bytes);
    const SongHeader header = readSongHeader(in);
    XmModuleInfo module;
    module.linearFrequencies = header.linear;
    size_t at = readPatterns(in, header, module.firstRow);
    module.instruments.resize(static_cast<size_t>(header.instruments));
    for (XmInstrumentInfo& instrument : module.instruments)
        at = readInstrument(in, at, instrument);
    return module;
}

} // namespace ft2conformance
