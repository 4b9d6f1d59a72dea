// trace_reader.h: xmrender's --trace output, grouped into ticks: for each tick the song
// played, its order, row and tick and the voices that played in it.
#pragma once
#include <string>
#include <vector>

namespace ft2conformance {

struct TracedVoice {
    int channel = 0;
    int instrument = 0; // from 1
    double volume = 0;  // 0..64
};

struct TracedTick {
    int order = 0;
    int row = 0;
    int tick = 0;
    std::vector<TracedVoice> voices;
};

// Lines "order row tick channel instrument sample frequency volume pan position" ('#' lines
// skipped); a new tick starts where order, row or tick change or the channel does not grow.
// Throws std::runtime_error naming a line it cannot read.
std::vector<TracedTick> parseTrace(const std::string& text);

} // namespace ft2conformance
