// sample_synth.h: synthesises the song's samples: drums as one-shots, pitched
// instruments as single looped cycles or, for the pad, a detuned stretch played back and
// forth. The kick and the pitched instruments are computed at sampleRate, the noise
// instruments (snare, hats, crash) at noiseRate so that they reach the top octave; each is
// tuned so that a C-4 plays it at its own rate (see relativeNote and finetune in each
// XmSample).
#pragma once
#include "tools/xm_writer/xm_writer.h"

namespace songgen {

// The rate the samples are made for: a C-4 with relativeNote +12 plays at this rate.
constexpr double sampleRate = 16726.0;
// The output rate: a C-4 with relativeNote +29 and finetune -28 plays at 44094 Hz.
constexpr double noiseRate = 44100.0;

XmSample synthKick();      // 16-bit, falling sine with a click
XmSample synthSnare();     // 8-bit, falling tone and saturated noise
XmSample synthClosedHat(); // 8-bit, short bright noise
XmSample synthOpenHat();   // 8-bit, long bright noise
XmSample synthCrash();     // 8-bit, metallic noise with a long tail
XmSample synthBass();      // 16-bit, soft saw with a sub octave, one looped cycle
XmSample synthPad();       // 16-bit, three detuned saws, ping-pong loop
XmSample synthLead();      // 8-bit, narrow pulse, one looped cycle
XmSample synthPluck();     // 8-bit, square, one looped cycle
XmSample synthBell();      // 8-bit, two-operator bell (harmonic ratio), one-shot

} // namespace songgen
