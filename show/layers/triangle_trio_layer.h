// triangleTrioLayer: three hollow triangles of spheres (two side by side, one on top),
// turning about the vertical axis.
#pragma once
#include <cstdint>

constexpr int32_t triangleRows = 10; // row i holds 10 - i cells
constexpr float triangleUnit = 1.0f;

void drawTriangleTrioLayer();

// Cells more than the border width inside a triangle's edges are left out.
bool trioCellIsInterior(int32_t row, int32_t cell);
