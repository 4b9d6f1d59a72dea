// echo.h: the lead's echo across the whole song: each order's lead repeated some rows
// later on the echo track, quieter and panned to the other side. Echoes that fall past an
// order's end go on at the start of the next order; where the chord changes, an echo note
// that is not in the new chord is ended, and one that would land on it is left out. Where
// the echo would sound a second from the lead, it falls silent.
#pragma once
#include <vector>

#include "tools/songgen/arrangement.h"

namespace songgen {

struct EchoSetting {
    int delayRows = 0; // 0: this order's lead has no echo
    int volume = 0;
};

// An order's pattern with the chord of each of its bars and its echo.
struct ScoredPattern {
    XmPattern pattern;
    Progression bars;
    EchoSetting echo;
};

// Writes the echo track of every order, in play order.
void writeEchoes(std::vector<ScoredPattern>& orders);

} // namespace songgen
