// The 16 x 16 x 16 lattice shared by the cube shell, pulse lattice and wave lattice.
#pragma once
#include <cstdint>

constexpr int32_t latticeSize = 16; // cells per edge; i, j, k are x, y and z

struct Axis {
    float x, y, z;
};

// One billboarded glow of the full lattices: at depth under the camera height, turned by the
// camera's spin and yaw about the given axes, moved to cell (i, j, k) of the centred lattice
// (0.75 apart) shifted by offset along all three axes, turned back to face the viewer and
// scaled to size.
void drawLatticeGlow(float depth, Axis spinAxis, Axis yawAxis, int32_t i, int32_t j, int32_t k, float offset,
                     float size);
