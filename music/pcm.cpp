// pcm.cpp: rounding and clipping of the mixed float frames to 16-bit PCM.
// Depends on: pcm.h.
#include "music/pcm.h"

#include <cmath>

void convertToPcm16(int16_t* destination, const float* source, int32_t frameCount)
{
    if (!destination || !source || frameCount <= 0)
        return;
    const int32_t count = frameCount * 2;
    for (int32_t i = 0; i < count; ++i) {
        // Clipped before the conversion so that it never overflows; nearbyint uses the
        // default rounding mode, to nearest with ties to even.
        const float value = std::fmin(std::fmax(source[i], -32768.0f), 32767.0f);
        destination[i] = static_cast<int16_t>(std::nearbyint(value));
    }
}
