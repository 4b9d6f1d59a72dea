// The 3D glow-sprite pass: the persistent layer camera, the camera step, and the call of
// every enabled 3D layer in the order of the layer table. Shared helpers of the layers
// (scene time, off-beat ripple, the counted quad draw) live here too.
#pragma once
#include <cstdint>

// Six floats that persist from frame to frame and start at 0: a position offset in world
// units and three angles in degrees. Layers overwrite fields for themselves and for the
// layers that follow them in the same frame.
struct LayerCamera {
    float x;
    float y;
    float z;
    float spin;
    float yaw;
    float tilt;
};

extern LayerCamera layerCamera;

// Sprites and solid draws handed over by the layers since the counter was last cleared
// (benchmarks, tests), drawn or left out by the sprite batch.
extern int64_t layerDrawCount;

// Camera step, then the layer table's layers that are on, in order, with the atlas bound
// before the two logo layers. The sprite batch is drawn out before the pass returns.
void draw3DLayers();

// Writes spin, yaw, y and z when a layer that moves the camera is on; otherwise the camera
// keeps what earlier frames left in it.
void updateLayerCamera();

// t of every layer: showTime since the scene switched.
float sceneTime();

// The beat-driven wobble: cosine((showTime - offbeatPulseStartTime) * k) * (a * offbeatPulse).
double offbeatRipple(float k, float a);

// One sprite of cornerCount corners to the sprite batch, counted in layerDrawCount.
void drawLayerSprite(int32_t cornerCount);

struct VertexSource;
// vertexCount corners of source as quads, straight to the render path under its own
// model-view, counted in layerDrawCount; for geometry outside the sprite batch, drawn
// after flushSprites.
void drawLayerQuads(const VertexSource& source, int32_t vertexCount);
