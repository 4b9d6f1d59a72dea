// cubeShellLayer: the surface of the lattice as small dots, its horizontal layers
// twisting against each other and narrowing as they twist.
#pragma once
#include <cstdint>

void drawCubeShellLayer();

// Cell spacing from the off-beat pulse (0.625 between pulses); elapsed is
// showTime - offbeatPulseStartTime.
float cubeShellSpacing(float elapsed, float pulse);

// False for the 14 x 14 x 14 interior cells, which are never drawn.
bool cubeCellOnSurface(int32_t i, int32_t j, int32_t k);

// Twist of horizontal layer j in degrees, for twist step w.
float cubeLayerTwist(float step, int32_t layer);

// Pitch in x and z of a layer twisted by twist degrees: the more twisted, the narrower.
float cubeLayerPitch(float twist, float spacing);
