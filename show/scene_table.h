// scene_table.h: which layers, message, colours and events each scene has, keyed by the
// song's order and row, and the switch that applies a scene.
// Depends on: show_state, show_driver (event starters), texts.
#pragma once
#include <cstdint>

constexpr int sceneLayerCount = 17;
constexpr int sceneCount = 10;

// The 17 scene-controlled layer flags, in a fixed order (bit i of a scene's mask).
extern uint8_t* const sceneLayerFlags[sceneLayerCount];

struct Scene {
    int32_t order;
    int32_t row;
    const char* message;
    float color[3];  // clearColor red, green, blue
    uint32_t layers; // bit i on = sceneLayerFlags[i] on
    bool zoom;       // order 1 zooms only from the second pass on
};

// The scene table, filled on first use (the texts live in another unit).
const Scene* sceneTable();

// Applies the scene keyed by (order, row), if there is one; other positions change nothing.
void switchScene(int32_t order, int32_t row);
