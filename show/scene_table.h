// scene_table.h: the scenes of the show, keyed by the song's order and row: each one's name,
// message, colour, the layers it turns on and whether it zooms; and the switch that applies
// one.
#pragma once
#include <cstdint>
#include <span>

#include "show/show_state.h"

constexpr int maxSceneLayers = 9; // the most layers one scene turns on

struct Scene {
    const char* name; // "hello": the scene's pictures and benchmarks go by it
    int32_t order;
    int32_t row;
    const char* message;
    float color[3];                   // clearColor red, green, blue
    bool zoom;                        // order 1 zooms only from the second pass on
    LayerFlag layers[maxSceneLayers]; // the flags turned on; every other scene-set flag goes off
};

// The scenes in the order the song reaches them.
extern const std::span<const Scene> sceneTable;

// Applies the scene keyed by (order, row), if there is one; other positions change nothing.
void switchScene(int32_t order, int32_t row);
