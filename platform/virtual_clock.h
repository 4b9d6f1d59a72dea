// virtual_clock.h: the backends' side of the virtual clock (its public face is in platform.h).
#pragma once
#include <cstdint>

// The virtual time as a count of a counter running at frequency.
int64_t virtualCounter(int64_t frequency);
