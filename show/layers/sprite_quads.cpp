// The sprite quads and glow-sheet regions, and the vertex sources the layers share.
#include "show/layers/sprite_quads.h"

#include "show/layers/sprite_batch.h"

const float glowQuad[8] = {-8, -8, 8, -8, 8, 8, -8, 8};
const float smallQuad[8] = {-0.25f, -0.25f, 0.25f, -0.25f, 0.25f, 0.25f, -0.25f, 0.25f};
const float mapQuad[8] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.8f, 0.8f, -0.8f, 0.8f};

// t = 1 is the top row of the sheet (uploaded bottom row first).
const float glowRegion[8] = {0.5f, 0.5f, 0, 0.5f, 0, 1, 0.5f, 1};
const float arrowRegion[8] = {0.875f, 0.875f, 0.75f, 0.875f, 0.75f, 1, 0.875f, 1};
const float sphereRegion[8] = {1, 0.875f, 0.875f, 0.875f, 0.875f, 1, 1, 1};
const float dotRegion[8] = {0.59375f, 0.90625f, 0.5f, 0.90625f, 0.5f, 1, 0.59375f, 1};

void useSprite(const float* quad, const float* region, const SpriteOutline& outline)
{
    spriteCorners(quad);
    spriteTexCoords(region);
    spriteOutline(&outline);
}
