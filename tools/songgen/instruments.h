// instruments.h: the song's instruments: numbers as the patterns use them, and the
// instrument records with their samples and volume envelopes.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/xm_writer/xm_writer.h"

namespace songgen {

// Instrument numbers as written in pattern cells (1-based).
enum InstrumentNumber : uint8_t {
    kick = 1,
    snare,
    closedHat,
    openHat,
    crash,
    bass,
    pad,
    lead,
    pluck,
    bell,
};

// All instruments in number order.
std::vector<XmInstrument> makeInstruments();

} // namespace songgen
