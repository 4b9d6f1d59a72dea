// volumes.h: a section's level as a fader: every volume its pattern sets, raised or
// lowered by the same amount, so that the balance of the parts stays as written.
#pragma once
#include "tools/xm_writer/xm_writer.h"

namespace songgen {

// Scales each volume the pattern sets (volume column and set-volume effect) by the gain
// in decibels, rounded and kept within 0..64.
void scaleVolumes(XmPattern& pattern, double gainDb);

} // namespace songgen
