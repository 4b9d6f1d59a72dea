// envelope.h: one tick of an instrument envelope.
#pragma once
#include "music/module.h"

namespace kelpplay {

// Steps state through points (pointCount in use); typeBits carry EnvelopeSustain and
// EnvelopeLoop; the channel's keyOff releases the sustain point; flag is added to the
// channel's flags whenever the value is (re)computed. With releasedSustainEndsLoop a
// sustain point at the loop's end stops the looping once the key is released.
void stepEnvelope(MusicChannel* channel, EnvelopeState* state, uint8_t typeBits, uint8_t pointCount,
                  const EnvelopePoint* points, uint8_t loopEnd, uint8_t loopStart, uint8_t sustain,
                  uint8_t flag, bool releasedSustainEndsLoop = false);
// Moves state so that its next step gives the envelope's value at tick position (the
// last point's value past the end).
void setEnvelopePosition(EnvelopeState* state, uint8_t pointCount, const EnvelopePoint* points,
                         int32_t position);

} // namespace kelpplay
