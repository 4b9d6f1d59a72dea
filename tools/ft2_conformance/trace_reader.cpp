// trace_reader.cpp: reads xmrender's tick trace.
#include "tools/ft2_conformance/trace_reader.h"

#include <sstream>
#include <stdexcept>

namespace ft2conformance {

std::vector<TracedTick> parseTrace(const std::string& text)
{
    std::vector<TracedTick> ticks;
    std::istringstream in(text);
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        TracedTick at;
        TracedVoice voice;
        int sample = 0;
        double frequency = 0;
        if (!(fields >> at.order >> at.row >> at.tick >> voice.channel >> voice.instrument >> sample >>
              frequency >> voice.volume))
            throw std::runtime_error("trace line " + std::to_string(lineNumber) + " is not a tick: " + line);
        const bool sameTick = !ticks.empty() && ticks.back().order == at.order &&
                              ticks.back().row == at.row && ticks.back().tick == at.tick &&
                              ticks.back().voices.back().channel < voice.channel;
        if (!sameTick)
            ticks.push_back(at);
        ticks.back().voices.push_back(voice);
    }
    return ticks;
}

} // namespace ft2conformance
