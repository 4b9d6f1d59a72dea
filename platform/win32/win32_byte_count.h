// win32_byte_count.h: the wave device's 32-bit byte count widened to 64 bits. The device's
// count wraps after 4 GiB (under seven hours of 44.1 kHz stereo); the ring is not a divisor
// of 2^32, so a wrapped count would put the play cursor in the wrong block.
#pragma once
#include <cstdint>

struct WideByteCount {
    uint32_t last = 0; // the device's count at the last reading
    int64_t wraps = 0; // the counts lost to wrapping, a multiple of 2^32

    // The count since play began, given the device's current 32-bit count; readings must
    // come at least once per 4 GiB played.
    int64_t widen(uint32_t count)
    {
        if (count < last)
            wraps += int64_t{1} << 32;
        last = count;
        return wraps + count;
    }
};
