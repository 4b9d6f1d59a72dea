// ping_pong.cpp: the reflections of a ping-pong loop folded into one step. Two reflections,
// one at each end, shift a position by two loop lengths, so only the overshoot modulo two
// loop lengths decides where the voice lands and which end reflected it last.
#include "music/ping_pong.h"

namespace kelpplay {

namespace {

// 2 * end - position - 1, wrapping instead of overflowing in the doubled end.
int64_t reflectAt(int64_t end, int64_t position)
{
    return static_cast<int64_t>(2 * static_cast<uint64_t>(end) - static_cast<uint64_t>(position) - 1);
}

} // namespace

int64_t reflectIntoLoop(int64_t position, int64_t low, int64_t high, int32_t* direction)
{
    const bool headingBack = *direction != 1;
    position = reflectAt(headingBack ? low : high, position);
    *direction = headingBack ? 1 : 2;
    if (position >= low && position < high)
        return position;

    const uint64_t length = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
    if (position >= high) {
        // Reflected at the high end first; an overshoot of less than one length lands there.
        const uint64_t overshoot =
            (static_cast<uint64_t>(position) - static_cast<uint64_t>(high)) % (2 * length);
        *direction = overshoot < length ? 2 : 1;
        return overshoot < length ? high - 1 - static_cast<int64_t>(overshoot)
                                  : low + static_cast<int64_t>(overshoot - length);
    }
    // Below the loop: reflected at the low end first.
    const uint64_t overshoot =
        (static_cast<uint64_t>(low) - static_cast<uint64_t>(position) - 1) % (2 * length);
    *direction = overshoot < length ? 1 : 2;
    return overshoot < length ? low + static_cast<int64_t>(overshoot)
                              : low + static_cast<int64_t>(2 * length - 1 - overshoot);
}

} // namespace kelpplay
