// render_setup.h: the fixed GL state, the two textures and the two projections.
#pragma once
#include <cstdint>

constexpr uint32_t atlasTexture = 259; // 256 x 256 atlas: font, sprites, logo strip
constexpr uint32_t glowTexture = 307;  // 128 x 128 glow-sprite sheet

constexpr float nearPlane = 0.5f;
constexpr float farPlane = 1000.0f;

// Fixed GL state, both textures, the trio prism and the particle field; always true. The
// program makes a new frame clock after it (the show's time restarts with the window).
bool initGL();
// Uploads bitmap resource id as GL texture id; a missing bitmap leaves the name empty.
void loadBitmapTexture(uint16_t id, int32_t wrap, int32_t filter);
// 3D projection with fieldOfView, and the pixel-exact 2D projection (y down).
void setPerspective(int32_t width, int32_t height);
void setOrtho(int32_t width, int32_t height);
