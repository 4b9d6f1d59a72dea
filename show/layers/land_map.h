// landMap: the world map shared by the globe and the map grid layers (no dependencies).
#pragma once
#include <cstdint>

constexpr int landMapColumns = 71;
constexpr int landMapRows = 43;
constexpr int landMapCells = landMapColumns * landMapRows; // 3,053

// The same sizes as the layers' float constants; loops compare their counters against these.
constexpr float mapColumns = 71.0f;
constexpr float mapRows = 43.0f;
constexpr float mapCellSize = 0.5f; // map grid pitch in world units

// Cell (row, column) at row * 71 + column; 1 for land, 0 for sea.
extern const uint8_t* const landMap;
