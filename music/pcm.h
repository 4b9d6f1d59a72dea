// pcm.h: float frames (in 16-bit units) to signed 16-bit PCM.
#pragma once
#include <cstdint>

namespace kelpplay {

// Rounds each of the 2 x frameCount values to nearest (ties to even) and clips to
// -32768..32767. Nothing happens for frameCount <= 0 or a null pointer.
void convertToPcm16(int16_t* destination, const float* source, int32_t frameCount);

} // namespace kelpplay
