// The 16 x 16 x 16 lattice shared by the cube shell, pulse lattice and wave lattice.
#pragma once
#include <cstdint>

constexpr int32_t latticeSize = 16; // cells per edge; i, j, k are x, y and z
