// arrangement.h: the parts of the song's arrangement, each written into a pattern from a
// chord progression (one chord a bar) or a style: drums, bass, pads, arpeggios, lead and
// its echo.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/songgen/instruments.h"
#include "tools/songgen/score.h"

namespace songgen {

enum Track : int {
    kickTrack,
    snareTrack,
    hatTrack,
    bassTrack,
    padTrackLow,
    padTrackMid,
    padTrackHigh,
    leadTrack,
    arpTrack,
    echoTrack,
    fxTrack,
    bellTrack,
};

struct Chord {
    const char* bass;     // root for the bass
    const char* pad[3];   // the pad's three voices, low to high
    const char* arpRoot;  // root of the tracker arpeggio
    uint8_t arpIntervals; // its two steps in semitones (high nibble, low nibble)
};

namespace chords {
constexpr Chord am{"A-2", {"A-3", "C-4", "E-4"}, "A-4", 0x37};
constexpr Chord f{"F-2", {"A-3", "C-4", "F-4"}, "F-4", 0x47};
constexpr Chord c{"C-3", {"G-3", "C-4", "E-4"}, "C-5", 0x47};
constexpr Chord g{"G-2", {"G-3", "B-3", "D-4"}, "G-4", 0x47};
constexpr Chord e{"E-2", {"G#3", "B-3", "E-4"}, "E-4", 0x47};
constexpr Chord dm{"D-3", {"A-3", "D-4", "F-4"}, "D-5", 0x37};
constexpr Chord bb{"A#2", {"A#3", "D-4", "F-4"}, "A#4", 0x47};
constexpr Chord em{"E-2", {"G-3", "B-3", "E-4"}, "E-4", 0x37};
} // namespace chords

// One chord per bar, from a pattern's first bar on.
using Progression = std::vector<const Chord*>;

enum class DrumStyle { light, full, drive };
enum class BassStyle { pulse, drive, sync };

// The beat of each bar from firstBar on: a kick on every beat, the snare on beats two and
// four, hats by style.
void writeDrums(XmPattern& pattern, int firstBar, int barCount, DrumStyle style, int volume = 64);
// The build-up: hats from the second bar, kicks from the third, a rising snare roll in the
// fourth.
void writeBuildUpDrums(XmPattern& pattern);
// A fill over the bar: a snare run and falling toms on the fx track.
void writeFill(XmPattern& pattern, int bar);
void writeCrash(XmPattern& pattern, int row, int volume = 56);
// A rising noise sweep over the bar: the crash pitched up row by row, growing louder.
void writeRiser(XmPattern& pattern, int bar);

void writeBass(XmPattern& pattern, const Progression& chords, BassStyle style, int volume, int firstBar = 0);
void writePads(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0);
// A tracker arpeggio on the pluck, restruck on every beat.
void writeArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0);
// Chord tones rising and falling in eighths on the bell.
void writeBellArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0);
// The lead melody from firstRow on, one token a row (score.h notation).
void writeLead(XmPattern& pattern, std::string_view line, int volume, int firstRow = 0);
// Repeats the lead track delayRows later, quieter and panned to the other side.
void writeEcho(XmPattern& pattern, int delayRows, int volume);

} // namespace songgen
