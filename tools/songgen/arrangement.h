// arrangement.h: the parts of the song's arrangement, each written into a pattern from a
// chord progression (one chord a bar) or a style: drums and fills, bass, pads, arpeggios,
// the lead and the bells' counter-melody.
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
    const char* bass;     // the bass's note: the root, or another chord tone for an inversion
    const char* pad[3];   // the pad's three voices, low to high
    const char* arpRoot;  // root of the tracker arpeggio
    uint8_t arpIntervals; // its two steps in semitones (high nibble, low nibble)
};

// Chords of A minor. Sevenths and suspensions keep three pad voices by leaving out a tone;
// a name with a second letter after the root is an inversion (cE: C with E in the bass),
// "Up" voices the triad with the root on top.
namespace chords {
constexpr Chord am{"A-2", {"A-3", "C-4", "E-4"}, "A-4", 0x37};
constexpr Chord amUp{"A-2", {"C-4", "E-4", "A-4"}, "A-4", 0x37};
constexpr Chord am7{"A-2", {"G-3", "C-4", "E-4"}, "A-4", 0x37};
constexpr Chord f{"F-2", {"A-3", "C-4", "F-4"}, "F-4", 0x47};
constexpr Chord fUp{"F-2", {"C-4", "F-4", "A-4"}, "F-4", 0x47};
constexpr Chord fmaj7{"F-2", {"A-3", "C-4", "E-4"}, "F-4", 0x47};
constexpr Chord c{"C-3", {"G-3", "C-4", "E-4"}, "C-5", 0x47};
constexpr Chord cE{"E-2", {"G-3", "C-4", "E-4"}, "C-5", 0x47};
constexpr Chord cmaj7{"C-3", {"G-3", "B-3", "E-4"}, "C-5", 0x47};
constexpr Chord g{"G-2", {"G-3", "B-3", "D-4"}, "G-4", 0x47};
constexpr Chord gB{"B-2", {"G-3", "B-3", "D-4"}, "G-4", 0x47};
constexpr Chord e{"E-2", {"G#3", "B-3", "E-4"}, "E-4", 0x47};
constexpr Chord e7{"E-2", {"G#3", "B-3", "D-4"}, "E-4", 0x47};
constexpr Chord esus4{"E-2", {"A-3", "B-3", "E-4"}, "E-4", 0x57};
constexpr Chord dm{"D-3", {"A-3", "D-4", "F-4"}, "D-5", 0x37};
constexpr Chord dm7{"D-3", {"A-3", "C-4", "F-4"}, "D-5", 0x37};
constexpr Chord bb{"A#2", {"A#3", "D-4", "F-4"}, "A#4", 0x47};
constexpr Chord em7{"E-2", {"G-3", "B-3", "D-4"}, "E-4", 0x37};
// Sevenths voiced with their root, for the calm middle, where no bass plays it.
constexpr Chord am7Root{"A-2", {"A-3", "E-4", "G-4"}, "A-4", 0x37};
constexpr Chord fmaj7Root{"F-2", {"F-3", "A-3", "E-4"}, "F-4", 0x47};
constexpr Chord em7Root{"E-2", {"E-3", "G-3", "D-4"}, "E-4", 0x37};
constexpr Chord dm7Root{"D-3", {"D-3", "F-3", "C-4"}, "D-5", 0x37};
constexpr Chord cmaj7Root{"C-3", {"C-4", "E-4", "B-4"}, "C-5", 0x47};
constexpr Chord e7Root{"E-2", {"E-3", "G#3", "D-4"}, "E-4", 0x47};
} // namespace chords

// One chord per bar, from a pattern's first bar on.
using Progression = std::vector<const Chord*>;

// Whether the note (1..96) is one of the chord's tones in any octave.
bool chordHas(const Chord& chord, uint8_t note);

enum class DrumStyle {
    light, // hats on the off-beat eighths only
    full,  // closed hats in sixteenths, ghost notes on the snare
    drive, // open hats on the off-beats, ghost notes
};

// Volumes (0..64) of the kit's parts; no kick at 0. The hats' volume scales their
// velocities, so above 64 it lifts the soft ones while the loud ones stop at 64.
struct Kit {
    int kick = 64;
    int snare = 64;
    int hats = 48;
};

// The beat of each bar from firstBar on: a kick on every beat, the snare on beats two and
// four, hats by style with a velocity pattern that changes from bar to bar.
void writeDrums(XmPattern& pattern, int firstBar, int barCount, DrumStyle style, const Kit& kit);
// The build-up: hats from the second bar, kicks from the third, a rising snare roll in the
// fourth.
void writeBuildUpDrums(XmPattern& pattern);

enum class Fill {
    snareRun,  // sixteenths on the snare growing louder, three toms falling
    tomsDown,  // toms on the off-beat sixteenths between snare hits
    breakdown, // the hats stop, the snare answers itself
    hatRoll,   // hats in sixteenths growing louder, a tom and the snare at the end
};

// A fill over the second half of the bar. Toms are the kick pitched up, falling a little;
// the last one is cut before the next downbeat.
void writeFill(XmPattern& pattern, int bar, Fill fill);
void writeCrash(XmPattern& pattern, int row, int volume = 56);
// A rising noise sweep over the bar: the crash pitched up row by row, growing louder.
void writeRiser(XmPattern& pattern, int bar);

enum class BassStyle {
    pulse,      // notes on the first and third beat
    offbeat,    // short notes between the kicks, a passing note into the next bar
    sync,       // syncopated, between the kicks
    sixteenths, // two sixteenths between each pair of kicks
};

// The bass from firstBar on; `following` is the chord after the last bar (for the
// passing note into it), the progression's own first chord when null.
void writeBass(XmPattern& pattern, const Progression& chords, BassStyle style, int volume, int firstBar = 0,
               const Chord* following = nullptr);
void writePads(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0);
// The chord struck again on the pads at a row off the bar's start.
void writePadStab(XmPattern& pattern, const Chord& chord, int row, int volume);
// A tracker arpeggio on the pluck, restruck between the beats, `octave` octaves from the
// chords' own arpeggio root.
void writeArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0, int octave = 0);
// Chord tones rising and falling in eighths on the bell.
void writeBellArp(XmPattern& pattern, const Progression& chords, int volume, int firstBar = 0);
// A line on the bell (score.h notation), such as a counter-melody to the lead.
void writeBellLine(XmPattern& pattern, std::string_view line, int volume, int firstRow = 0);
// The lead melody from firstRow on, one token a row (score.h notation).
void writeLead(XmPattern& pattern, std::string_view line, int volume, int firstRow = 0);

} // namespace songgen
