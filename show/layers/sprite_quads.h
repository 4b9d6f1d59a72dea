// The sprite quads and the glow-sheet texture regions shared by the 3D layers
// (two floats per corner, tightly packed).
#pragma once

extern const float glowQuad[8];  // 16 x 16 units
extern const float smallQuad[8]; // 0.5 x 0.5 units
extern const float mapQuad[8];   // 1.6 x 1.6 units

// Each region maps its picture mirrored left to right onto the quad.
extern const float glowRegion[8];   // the large soft glow
extern const float arrowRegion[8];  // the white arrow
extern const float sphereRegion[8]; // the grey sphere
extern const float dotRegion[8];    // the small blue dot

struct SpriteOutline;

// Makes a quad, a region and the outline of its picture (sprite_outlines.h) the sprite
// batch's corners, texture coordinates and outline.
void useSprite(const float* quad, const float* region, const SpriteOutline& outline);
