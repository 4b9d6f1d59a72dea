// ping_pong.h: where a voice that has run past an end of its ping-pong loop really is, and
// which way it moves on.
#pragma once
#include <cstdint>

namespace kelpplay {

// position (32.32) has reached or passed the loop end the voice was heading for (*direction:
// 1 forward, anything else backward). Reflects it at that end, then at the other one and so
// on, until it lies in [low, high); *direction becomes the way it moves after the last
// reflection (1 forward, 2 backward). Each reflection maps p to 2 * end - p - 1. However many
// loop lengths the position overshoots, this takes the same few steps.
int64_t reflectIntoLoop(int64_t position, int64_t low, int64_t high, int32_t* direction);

} // namespace kelpplay
