// lead_phrasing.h: how a melody is phrased, read from its track in play order: its figures
// of two bars and phrases of four that come back (note for note or transposed), the notes
// it repeats, the notes on the beat, where its lines start and how long they run, and the
// accents inside its figures.
#pragma once
#include <vector>

#include "music/module.h"

using kelpplay::Module;

namespace songstat {

// The volume spread within a figure that is heard as an accent.
constexpr int accentSpread = 8;

// A line: notes that follow one another without a rest between them.
struct Line {
    int order;
    int row;
    double bars; // to where its sound ends: its rest, or the next line's start
};

struct Phrasing {
    int figures = 0;          // two-bar stretches (counted from each order's start) with a note
    int repeatedFigures = 0;  // of them, those whose rhythm and intervals an earlier one has
    int distinctFigures = 0;  // different rhythms and intervals among them
    int accentedFigures = 0;  // of them, those whose note volumes spread accentSpread or more
    int phrases = 0;          // four-bar stretches with a note
    int recurringPhrases = 0; // of them, those whose rhythm and intervals an earlier one has
    int notes = 0;
    int onBeat = 0;        // notes on a beat's first row
    int intervals = 0;     // steps from one note to the next
    int repeatedNotes = 0; // of them, to the same pitch
    std::vector<Line> lines;
};

// The phrasing of the track, the orders in order-table order, with rowsPerBar rows a bar
// and four beats a bar. A line starts at the first note, after a key-off or a volume of 0
// that leaves at least two rows silent, and after a bar without a note.
Phrasing leadPhrasing(const Module& module, int track, int rowsPerBar = 16);

// Lines whose length, rounded to whole bars, is not 1, 2, 4, 8 or 16 bars.
int irregularLines(const Phrasing& phrasing);

} // namespace songstat
