// spiralTowerLayer: 24 stacked rings of 96 glows with rippling radii, swung about two
// tilted axes and fogged at the far side.
#pragma once
#include <cstdint>

constexpr int32_t towerRings = 24;
constexpr int32_t towerRingSprites = 96;
constexpr float towerRingStep = 0.375f;

void drawSpiralTowerLayer();

// Radius of glow j of ring i at scene time t (2.5 to 5.5, before the off-beat ripple).
float towerGlowRadius(int32_t ring, int32_t glow, float t);

// Glow size for a radius; 0 or below (radius at most 3.33) means not drawn.
float towerGlowSize(float radius);
