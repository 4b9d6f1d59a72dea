// pcm.cpp: rounding and clipping of the mixed float frames to 16-bit PCM.
#include "music/pcm.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelpplay {

void convertToPcm16(int16_t* destination, const float* source, int32_t frameCount)
{
    if (!destination || !source || frameCount <= 0)
        return;
    const int32_t count = frameCount * 2;
    int32_t i = 0;
#if defined(__SSE2__)
    // Eight samples at a time, the same as below: max before min sends NaN to -32768 as
    // fmax does, and the conversion rounds in the default mode, to nearest with ties to even.
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    for (; i + 8 <= count; i += 8) {
        const __m128 first = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i), low), high);
        const __m128 second = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(source + i + 4), low), high);
        const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(first), _mm_cvtps_epi32(second));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), packed);
    }
#endif
    for (; i < count; ++i) {
        // Clipped before the conversion so that it never overflows; nearbyint uses the
        // default rounding mode, to nearest with ties to even.
        const float value = std::fmin(std::fmax(source[i], -32768.0f), 32767.0f);
        destination[i] = static_cast<int16_t>(std::nearbyint(value));
    }
}

} // namespace kelpplay
