// pitch.cpp: linear and Amiga periods to frequencies, and frequencies to 32.32 steps.
// Depends on: module.h.
#include "music/pitch.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t lowestFrequency = 100;
constexpr double amigaConstant = 14317056.0;
constexpr float linearBasePeriod = 4608.0f;
constexpr float periodsPerOctave = 768.0f;
constexpr double linearBaseFrequency = 8363.0;
} // namespace

int32_t linearNotePeriod(uint8_t realNote, int8_t finetune)
{
    return 7680 - 64 * realNote - finetune / 2;
}

int32_t periodToFrequency(int32_t period, int32_t offset, bool linear, int32_t rate)
{
    const double p = static_cast<double>(period);
    const double o = static_cast<double>(offset);
    double frequency;
    if (linear)
        frequency = linearBaseFrequency * std::pow(2.0, (linearBasePeriod - p + o) / periodsPerOctave);
    else
        frequency = p + o == 0 ? 0 : std::trunc(amigaConstant / (p + o));
    // Bounded before the conversion: the step must stay below 256 samples per frame.
    const double highest = 256.0 * rate - 1;
    return static_cast<int32_t>(std::clamp(std::trunc(frequency), double{lowestFrequency}, highest));
}

void setVoiceStep(MixChannel* voice, int32_t frequency, int32_t rate)
{
    voice->step = frequency / rate;
    voice->stepFraction =
        static_cast<uint32_t>((static_cast<uint64_t>(frequency % rate) << 32) / static_cast<uint64_t>(rate));
}
