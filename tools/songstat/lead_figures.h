// lead_figures.h: what makes a melody memorable, read from its track: bars that come back
// (note for note or transposed) and the figure of four notes heard in most orders.
#pragma once
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

struct BarRepeats {
    int bars = 0;     // bars in which the track starts a note
    int repeated = 0; // of them, bars whose rhythm and intervals another bar has too
};

// Compares every bar of `rowsPerBar` rows that starts a note with every other. A bar with
// one note counts as repeated only where another bar has the same note on the same row.
BarRepeats repeatedBars(const Module& module, int track, int rowsPerBar = 16);

struct Figure {
    std::vector<int> steps;  // three intervals in semitones
    std::vector<int> gaps;   // three distances in rows between the four notes' starts
    std::vector<int> orders; // the orders it is played in, at any pitch
    int leadOrders = 0;      // orders in which the track starts a note
};

// The figure of four successive notes (intervals and rhythm) that the most orders play;
// ties go to the one heard first. Empty steps when no order has four notes.
Figure mostCommonFigure(const Module& module, int track);

} // namespace songstat
