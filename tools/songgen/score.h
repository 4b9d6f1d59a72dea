// score.h: writing music into patterns from a compact text notation, one token per row:
//   "C-4", "F#3"  a note (with the track's instrument and volume)
//   "^^^"         key-off
//   "."           nothing
//   "~"           nothing new; the held note keeps its vibrato going
// A note may end in '~' (vibrato from this row) or '/' (slide to it with tone portamento).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/xm_writer/xm_writer.h"

namespace songgen {

constexpr int rowsPerBeat = 4;
constexpr int rowsPerBar = 16;
constexpr uint8_t keyOffNote = 97;

// The XM note number of a name like "C-4" or "A#2" (C-0 is 1); 0 for a bad name.
uint8_t noteNumber(std::string_view name);

// Effect numbers used in cells.
enum Effect : uint8_t {
    arpeggioEffect = 0x0,
    portaUpEffect = 0x1,
    portaDownEffect = 0x2,
    tonePortaEffect = 0x3,
    vibratoEffect = 0x4,
    setPanningEffect = 0x8,
    setVolumeEffect = 0xC,
};

// What a track line plays with.
struct Voice {
    uint8_t instrument;
    int volume = -1;        // 0..64 into the volume column; -1: the sample's own
    int offbeatVolume = -1; // for notes off the beat, so that the beat is accented; -1: volume
    uint8_t vibrato = 0x34; // speed and depth for '~'
    uint8_t slide = 0x28;   // tone portamento speed for '/'
};

// Writes the tokens of line into track from firstRow on, one row each; returns the row
// after the last token. Rows past the pattern's end are dropped.
int writeLine(XmPattern& pattern, int track, int firstRow, std::string_view line, const Voice& voice);

// Puts a note (or key-off) with an optional volume and effect into one cell.
void writeNote(XmPattern& pattern, int track, int row, uint8_t note, uint8_t instrument, int volume = -1,
               uint8_t effect = 0, uint8_t param = 0);

// Puts only an effect into a cell, keeping what else it holds.
void writeEffect(XmPattern& pattern, int track, int row, uint8_t effect, uint8_t param);

// The volume-column byte that sets volume v (0..64).
uint8_t volumeColumn(int volume);

} // namespace songgen
