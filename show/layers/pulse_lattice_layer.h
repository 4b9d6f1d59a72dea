// pulseLatticeLayer: the full lattice as glows sized and coloured by three interfering
// waves, the all-even cells pushed the other way along the diagonal.
#pragma once
#include <cstdint>

// The three waves of one cell; the glow's size is their sum and its colour follows them.
struct PulseWaves {
    float a; // along i
    float b; // along j - i
    float c; // along k - j
};

void drawPulseLatticeLayer();

PulseWaves pulseWaves(float t, int32_t i, int32_t j, int32_t k);

// Diagonal jitter amplitude g; elapsed is showTime - offbeatPulseStartTime.
float pulseLatticeJitter(float t, float elapsed, float pulse);

// Diagonal offset of a cell: -g when i, j and k are all even, else +g.
float pulseCellOffset(int32_t i, int32_t j, int32_t k, float jitter);
