// spiralTowerLayer: rings from y -4.125 to 4.5, five radius waves per ring travelling
// with t, each ring swelling on its own phase. Writes camera spin, tilt and (per glow) yaw.
#include "show/layers/spiral_tower_layer.h"

#include <GL/gl.h>

#include "show/layers/layer_pass.h"
#include "show/layers/sprite_batch.h"
#include "show/layers/sprite_outlines.h"
#include "show/layers/sprite_quads.h"
#include "show/random_field.h"
#include "show/show_state.h"

namespace {

// 96 glows give 3.75 degrees apiece.
constexpr float angleStep = 360.0f / towerRingSprites; // degrees between glows
constexpr float degreesToRadians = showPi / 180;

// Positions the glow through spin, tilt, ring height, yaw and radius, then undoes yaw, tilt and
// spin in reverse order so it faces the viewer without leaving that point.
void drawTowerGlow(float ringHeight, float radius, float size)
{
    const LayerCamera& camera = layerCamera;
    spriteLoadIdentity();
    spriteTranslate(0, camera.y, camera.z);
    spriteRotate(camera.spin, 1, 0, 0.5f);
    spriteRotate(camera.tilt, 0, 1, 0.5f);
    spriteTranslate(0, ringHeight, 0);
    spriteRotate(camera.yaw, 0, 1, 0);
    spriteTranslate(radius, 0, 0);
    spriteRotate(-camera.yaw, 0, 1, 0);
    spriteRotate(-camera.tilt, 0, 1, 0.5f);
    spriteRotate(-camera.spin, 1, 0, 0.5f);
    spriteScale(size, size, 1);
    drawLayerSprite(4);
}

} // namespace

float towerGlowRadius(int32_t ring, int32_t glow, float t)
{
    const float swell =
        static_cast<float>(sine((360.0f / towerRings) * ring * degreesToRadians + t * 1.0f) * 1.0);
    // Rings step 45 degrees in this phase, so the pattern repeats every eight rings.
    const float phase = static_cast<float>(cosine(ring * angleStep * degreesToRadians * 12) * showPi);
    // At 18.75 degrees per glow a ring spans 1800 degrees, five waves; ring 0 at t = 0 has phase
    // π, so glow 0 sits at cos(π) × 0.5 + 4 = 3.5.
    return static_cast<float>(cosine(t + glow * angleStep * degreesToRadians * 5 + phase) * 0.5 + 4 + swell);
}

float towerGlowSize(float radius)
{
    // A radius of 3.5 gives 0.0125, and the 5.5 maximum gives 0.1625.
    return radius * 0.075f - 0.25f;
}

void drawSpiralTowerLayer()
{
    const float t = sceneTime();
    LayerCamera& camera = layerCamera;
    // Fog from 4 units in front of the tower's centre to 6 behind it.
    enableSpriteFog(-camera.z - 4, -camera.z + 6);
    setSpriteBlend(GL_DST_COLOR, GL_SRC_ALPHA);
    useSprite(glowQuad, glowRegion, spriteOutlines[glowOutline]);
    spriteColor(0.875f, 0.75f, 0.5f);
    float ringHeight = -towerRings * towerRingStep * 0.5f;
    camera.spin = static_cast<float>(cosine(0.075f * t) * 180);
    camera.tilt = static_cast<float>(sine(0.1f * t) * 180);
    // Added to the radius after the size is taken, so the ripple moves glows without changing
    // which are drawn or how big.
    const float ripple = static_cast<float>(offbeatRipple(12, 0.5f));
    for (int32_t ring = 0; ring < towerRings; ++ring) {
        ringHeight += towerRingStep;
        for (int32_t glow = 0; glow < towerRingSprites; ++glow) {
            const float radius = towerGlowRadius(ring, glow, t);
            const float size = towerGlowSize(radius);
            if (size <= 0)
                continue;
            // drawTowerGlow reads yaw from layerCamera, so it is written per glow.
            camera.yaw = glow * angleStep;
            drawTowerGlow(ringHeight, radius + ripple, size);
        }
    }
    disableSpriteFog();
}
