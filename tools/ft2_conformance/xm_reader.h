// xm_reader.h: what the judge needs of an XM file: each sample's settings, decoded data and
// place in the file, each instrument's note-to-sample map, and the cells of the first row
// the song plays. Not a player's loader: it trusts nothing and throws on what it cannot read.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ft2conformance {

enum class SampleLoop { none = 0, forward = 1, pingPong = 2 };

struct XmSampleInfo {
    std::vector<float> pcm; // -1..1
    SampleLoop loop = SampleLoop::none;
    int64_t loopStart = 0;  // frames
    int64_t loopLength = 0; // frames
    int volume = 64;
    int finetune = 0; // -128..127, 128 to a semitone
    int relativeNote = 0;
    int panning = 128;
    size_t dataOffset = 0; // where the (delta-coded) data lies in the file
    size_t dataBytes = 0;
};

struct XmInstrumentInfo {
    std::array<uint8_t, 96> sampleForNote{}; // 0-based sample index per note
    std::vector<XmSampleInfo> samples;
};

struct XmCellInfo {
    int channel = 0;
    int note = 0; // 1..96, 97 key-off, 0 none
    int instrument = 0;
};

struct XmModuleInfo {
    bool linearFrequencies = true;
    std::vector<XmInstrumentInfo> instruments; // instrument n is instruments[n - 1]
    std::vector<XmCellInfo> firstRow;          // the cells with a note or instrument
};

// Throws std::runtime_error when the bytes are not an XM file it can read.
XmModuleInfo readXmModule(const std::vector<uint8_t>& bytes);

} // namespace ft2conformance
