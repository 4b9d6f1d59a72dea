// xm_writer.h: builds an XM module file in memory from plain records. Used by the song
// composer and by tests that need fixtures, including deliberately broken ones.
//
// Usage:
//   XmSong song;                       // 1 channel, speed 6, BPM 125, linear table
//   song.channelCount = 4;
//   song.orders = {0, 1};
//   song.patterns.push_back(makeXmPattern(64, song.channelCount));
//   song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};    // C-4, instrument 1
//   XmInstrument& ins = song.instruments.emplace_back();
//   ins.samples.push_back(XmSample{});                // fill pcm, loop, ...
//   std::vector<uint8_t> bytes = writeXm(song);
//
// Every field is written as given, so a test can write bad values on purpose (too many
// channels, a song length of 0, envelope counts above 12). The fields named raw... and
// ...Override replace a value that is normally derived from the data; -1 means "derive".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One pattern cell: note (0 none, 1..96, 97 key-off), instrument (1-based), volume
// column byte, effect type and parameter.
struct XmCell {
    uint8_t note = 0;
    uint8_t instrument = 0;
    uint8_t volume = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
    bool unpacked = false; // write the five bytes without the packing flag byte
};

struct XmPattern {
    int32_t rowCount = 64;           // written into the header (16 bits)
    int32_t channelCount = 1;        // cells per row, for at(); the song's count is what is written
    std::vector<XmCell> cells;       // row by row; empty: the pattern is written with packed size 0
    int32_t packedSizeOverride = -1; // the header's packed-data size; -1: the real size
    int32_t headerLength = 9;        // the header's length field; bytes past the 9 used are zeros

    XmCell& at(int row, int channel) { return cells[static_cast<size_t>(row * channelCount + channel)]; }
};

// A pattern of rowCount x channelCount empty cells.
XmPattern makeXmPattern(int rowCount, int channelCount);

struct XmEnvelopePoint {
    uint16_t tick = 0;
    uint16_t value = 0;
};

struct XmEnvelope {
    std::vector<XmEnvelopePoint> points; // the first 12 are written
    int32_t rawPointCount = -1;          // the count byte; -1: points.size()
    uint8_t sustain = 0;
    uint8_t loopStart = 0;
    uint8_t loopEnd = 0;
    uint8_t type = 0; // bit 0 on, bit 1 sustain, bit 2 loop
};

enum class XmLoop : uint8_t { none = 0, forward = 1, pingPong = 2 };

struct XmSample {
    std::string name;
    std::vector<int32_t> pcm; // plain sample values (-128..127 or -32768..32767); delta-encoded
    bool sixteenBit = false;
    XmLoop loop = XmLoop::none;
    uint32_t loopStart = 0;  // in samples
    uint32_t loopLength = 0; // in samples
    uint8_t volume = 64;
    int8_t finetune = 0;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
    int64_t rawLengthBytes = -1; // header length field; -1: the data's byte count
    int32_t typeOverride = -1;   // header type byte; -1: from loop and sixteenBit
    int64_t rawDataBytes = -1;   // bytes of data written; -1: all of them
};

struct XmInstrument {
    std::string name;
    uint8_t type = 0;
    uint8_t sampleMap[96] = {}; // sample number for every note
    XmEnvelope volumeEnvelope;
    XmEnvelope panningEnvelope;
    uint8_t vibratoType = 0;
    uint8_t vibratoSweep = 0;
    uint8_t vibratoDepth = 0;
    uint8_t vibratoRate = 0;
    uint16_t fadeout = 0; // as stored in the file (the player doubles it)
    std::vector<XmSample> samples;
    int32_t rawSampleCount = -1;     // the sample-count field; -1: samples.size()
    int64_t headerSizeOverride = -1; // instrument header size; -1: 263 (29 without samples)
};

struct XmSong {
    std::string name = "untitled";
    std::string trackerName = "kelp xm writer";
    uint16_t version = 0x0104;
    int32_t channelCount = 1;
    int32_t restartPosition = 0;
    uint16_t flags = 1; // bit 0: linear frequency table
    int32_t defaultSpeed = 6;
    int32_t defaultBpm = 125;
    std::vector<uint8_t> orders; // the order table (at most 256 written)
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
    int32_t rawSongLength = -1;      // -1: orders.size()
    int32_t rawPatternCount = -1;    // -1: patterns.size()
    int32_t rawInstrumentCount = -1; // -1: instruments.size()
    int64_t headerSizeOverride = -1; // -1: 276
    int64_t truncateTo = -1;         // cut the output to this many bytes; -1: keep all
};

// The bytes of the XM file.
std::vector<uint8_t> writeXm(const XmSong& song);

// Writes the XM file to path; false when the file cannot be written completely.
bool saveXm(const XmSong& song, const char* path);
