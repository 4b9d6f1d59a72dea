// drum_clock.h: whether the song's clock can be heard ticking, read from the patterns: the
// kick's bars and how often they vary, where the fills fall against the eight-bar grid,
// which section starts have a crash, and where the pads strike within their bars.
#pragma once
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

// A kick: the track, and the instrument where that track plays others too (0: any).
struct KickPart {
    int track = 0;
    int instrument = 0;
};

struct KickBars {
    int bars = 0;              // bars (counted from each order's start) with a kick
    int mainBars = 0;          // of them, those with the most common rhythm
    int variants = 0;          // other rhythms among them
    std::vector<int> mainRows; // the most common rhythm: the rows within the bar
};

KickBars kickBars(const Module& module, const KickPart& kick, int rowsPerBar = 16);

// A fill: half a bar in which the snare track strikes fillStrikes notes or more.
constexpr int fillStrikes = 4;

struct Fill {
    int bar;        // counted from the song's start, every order's bars in order-table order
    bool firstHalf; // in the bar's first half (else in its second)
    bool onTheGrid; // the bar ends a group of eight from the song's start
};

std::vector<Fill> fills(const Module& module, int snareTrack, int rowsPerBar = 16);

// Of the section starts (row 0 of every `step`-th order from `firstOrder`), those where a
// track strikes the instrument.
struct SectionStarts {
    int starts = 0;
    int struck = 0;
};

SectionStarts sectionStartsStriking(const Module& module, int instrument, int firstOrder = 2, int step = 2);

struct PadStrikes {
    int strikes = 0;     // notes the tracks start
    int offDownbeat = 0; // of them, on another row than a bar's first
};

PadStrikes padStrikes(const Module& module, const std::vector<int>& tracks, int rowsPerBar = 16);

} // namespace songstat
