// waveLatticeLayer: the full lattice as glows moved along the diagonal, and sized, by a
// running sum of waves.
#pragma once
#include <cstdint>

#include "show/layers/lattice.h"
#include "show/random_field.h"

void drawWaveLatticeLayer();

// Wave amplitude g; elapsed is showTime - offbeatPulseStartTime.
float waveLatticeAmplitude(float elapsed, float pulse);

// Visits every cell with its running value d. d is set afresh only at each new i; the j
// and k terms keep adding to it across the whole of that i (sixteen successive terms
// cover two turns of the phase and cancel, so each k run ends where it began).
template <typename CellFn> void forEachWaveCell(float t, float amplitude, CellFn&& cell)
{
    const float phaseStep = 720.0f / 16 * 3.14159274f / 180; // 45 degrees
    const float base = t * 0.5f;
    for (int32_t i = 0; i < latticeSize; ++i) {
        float d = static_cast<float>(cosine(base + (i - 16) * phaseStep) * -amplitude);
        for (int32_t j = 0; j < latticeSize; ++j) {
            d = static_cast<float>(d - sine(base + (j - 16 - i) * phaseStep) * amplitude);
            for (int32_t k = 0; k < latticeSize; ++k) {
                d = static_cast<float>(d - cosine(base + (k - 16 - j) * phaseStep) * amplitude);
                cell(i, j, k, d);
            }
        }
    }
}
