// envelope.cpp: one tick of a point envelope in 16.16 fixed point, with sustain and
// loop.
#include "music/envelope.h"

#include <cstdint>

namespace kelpplay {

// Each call either moves fixedValue one slope nearer the next point or, on the tick of a point,
// handles the loop, the last point and the sustain. It then sets up the slope to the following
// point.
void stepEnvelope(MusicChannel* channel, EnvelopeState* state, uint8_t typeBits, uint8_t pointCount,
                  const EnvelopePoint* points, uint8_t loopEnd, uint8_t loopStart, uint8_t sustain,
                  uint8_t flag, bool releasedSustainEndsLoop)
{
    if (state->point < pointCount) {
        if (state->tick != points[state->point].tick) {
            state->fixedValue += state->slope;
        } else {
            // When the key is released and the sustain point sits at loopEnd, the jump back to
            // loopStart is skipped, so the envelope runs on past the loop.
            const bool released = releasedSustainEndsLoop && channel->keyOff &&
                                  (typeBits & EnvelopeSustain) && sustain == loopEnd;
            if ((typeBits & EnvelopeLoop) && state->point == loopEnd && !released) {
                state->point = loopStart;
                state->tick = points[loopStart].tick;
            }
            const int32_t p = state->point;
            const int32_t value = points[p].value;
            // The last point holds its value. The tick is not advanced, so later calls land here
            // again.
            if (p == pointCount - 1) {
                state->value = value;
                state->finished = 1;
                channel->flags |= flag;
                return;
            }
            // Returning before the tick advances keeps the envelope on the sustain point until
            // keyOff is set.
            if ((typeBits & EnvelopeSustain) && p == sustain && !channel->keyOff) {
                state->value = value;
                channel->flags |= flag;
                return;
            }
            const int32_t ticks = points[p + 1].tick - points[p].tick;
            // Points (0,64) then (10,0) give a slope of -64*65536/10 = -419430. Points on the same
            // tick get slope 0 rather than a division by zero.
            state->slope = ticks == 0 ? 0 : (points[p + 1].value - value) * 65536 / ticks;
            state->fixedValue = value * 65536;
            state->point = p + 1;
        }
    }
    state->value = state->fixedValue >> 16;
    state->tick += 1;
    channel->flags |= flag;
}

void setEnvelopePosition(EnvelopeState* state, uint8_t pointCount, const EnvelopePoint* points,
                         int32_t position)
{
    if (pointCount == 0)
        return;
    int32_t next = 0;
    // next ends on the first point whose tick is at or after position.
    while (next < pointCount && points[next].tick < position)
        ++next;
    state->finished = 0;
    if (next >= pointCount || next == 0) {
        // Past the end the step lands on the last point, before the start on the first.
        state->point = next == 0 ? 0 : pointCount - 1;
        state->tick = points[state->point].tick;
        return;
    }
    state->point = next;
    state->tick = position;
    if (points[next].tick == position)
        return; // the step reaches that point itself
    const EnvelopePoint& from = points[next - 1];
    state->slope = (points[next].value - from.value) * 65536 / (points[next].tick - from.tick);
    // This is the value one tick before position, because the next step adds the slope once. From
    // (0,0) to (10,64) at position 5 it is 419430*4, and that step gives 2097150 >> 16 = 31.
    state->fixedValue = from.value * 65536 + state->slope * (position - 1 - from.tick);
}

} // namespace kelpplay
