// phrasing_report.h: the report's part on rhythm, phrasing and punch: for each song given,
// in a column of its own, how its lead's figures and phrases come back, where its notes and
// lines fall, how its kick varies, where its fills fall, how it hits and how wide it is.
// The first song is the one the report is about; the others (songs written by people)
// stand beside it.
#pragma once
#include <string>
#include <vector>

#include "tools/songstat/drum_clock.h"
#include "tools/songstat/song_render.h"

namespace songstat {

// Where a song keeps its parts, and how long its bars are.
struct SongParts {
    int lead = 7;
    KickPart kick{0, 0};
    int snare = 1;
    int rowsPerBar = 16;
};

struct MeasuredSong {
    std::string name;
    SongParts parts;
    const Module* module;
    const SongRender* render;
};

// The first song's crash instrument, pad tracks and climax (two orders from climaxOrder),
// which only it is measured for.
struct OwnSongParts {
    int crash = 5;
    std::vector<int> pads = {4, 5, 6};
    int climaxOrder = 12;
};

void printPhrasing(const std::vector<MeasuredSong>& songs, const OwnSongParts& own);

} // namespace songstat
