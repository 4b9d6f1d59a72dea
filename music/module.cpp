// module.cpp: the empty records a lookup that finds nothing gives.
#include "music/module.h"

namespace kelpplay {

const Sample emptySample = {};
const Instrument emptyInstrument = {};

} // namespace kelpplay
