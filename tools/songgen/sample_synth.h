// sample_synth.h: synthesises the song's samples: drums as one-shots, pitched
// instruments as single looped cycles or, for the pad, a detuned stretch played back and
// forth. Everything is computed at sampleRate and tuned so that a written note sounds at
// its own pitch (see relativeNote in each XmSample).
#pragma once
#include "tools/xm_writer/xm_writer.h"

namespace songgen {

// The rate the samples are made for: a C-4 with relativeNote +12 plays at this rate.
constexpr double sampleRate = 16726.0;

XmSample synthKick();      // 16-bit, falling sine with a click
XmSample synthSnare();     // 8-bit, tone and noise
XmSample synthClosedHat(); // 8-bit, short bright noise
XmSample synthOpenHat();   // 8-bit, long bright noise
XmSample synthCrash();     // 8-bit, metallic noise with a long tail
XmSample synthBass();      // 16-bit, soft saw with a sub octave, one looped cycle
XmSample synthPad();       // 16-bit, three detuned saws, ping-pong loop
XmSample synthLead();      // 8-bit, narrow pulse, one looped cycle
XmSample synthPluck();     // 8-bit, square, one looped cycle
XmSample synthBell();      // 8-bit, two-operator bell (harmonic ratio), one-shot

} // namespace songgen
