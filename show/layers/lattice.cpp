// lattice.cpp: the billboarded glow of the pulse and wave lattices.
#include "show/layers/lattice.h"

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"

namespace {
constexpr float spacing = 0.75f;
constexpr float corner = -latticeSize * 0.5f * spacing; // -6
} // namespace

// depth takes the place of camera z, and camera x is unused. Both turns are undone in reverse
// order so the glow faces the viewer. z scale stays 1.
void drawLatticeGlow(float depth, Axis spinAxis, Axis yawAxis, int32_t i, int32_t j, int32_t k, float offset,
                     float size)
{
    const float x = i * spacing + corner + offset;
    const float y = j * spacing + corner + offset;
    const float z = k * spacing + corner + offset;
    const LayerCamera& camera = layerCamera;
    spriteLoadIdentity();
    spriteTranslate(0, camera.y, depth);
    spriteRotate(camera.spin, spinAxis.x, spinAxis.y, spinAxis.z);
    spriteRotate(camera.yaw, yawAxis.x, yawAxis.y, yawAxis.z);
    spriteTranslate(x, y, z);
    spriteRotate(-camera.yaw, yawAxis.x, yawAxis.y, yawAxis.z);
    spriteRotate(-camera.spin, spinAxis.x, spinAxis.y, spinAxis.z);
    spriteScale(size, size, 1);
    drawLayerSprite(4);
}
