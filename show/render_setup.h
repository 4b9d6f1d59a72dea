// render_setup.h: the render path of the context, the fixed state, the two textures and
// the two projections.
#pragma once
#include <cstdint>

#include "show/render_path.h"

constexpr uint32_t atlasTexture = 259; // 256 x 256 atlas: font, sprites, logo strip
constexpr uint32_t glowTexture = 307;  // 128 x 128 glow-sprite sheet

constexpr float nearPlane = 0.5f;
constexpr float farPlane = 1000.0f;

// Which path draws: the fixed-function one where GL 1.x is there (desktop, Windows), else
// the shaders (WebGL). chooseRenderPath picks one for the next initGL, where both are built.
enum class RenderPathKind : uint8_t { fixedFunction, shaders };
bool renderPathAvailable(RenderPathKind kind);
void chooseRenderPath(RenderPathKind kind);

// Makes the chosen path for the current context, then the fixed state, both textures,
// the trio prism and the particle field; always true. The program makes a new frame clock
// after it (the show's time restarts with the window).
bool initGL();
// Uploads bitmap resource id as texture id; a missing bitmap leaves the name empty.
void loadBitmapTexture(uint16_t id, TextureWrap wrap, TextureFilter filter);
// 3D projection with fieldOfView, and the pixel-exact 2D projection (y down).
void setPerspective(int32_t width, int32_t height);
void setOrtho(int32_t width, int32_t height);
// F2: textures on, or every face as its outline without textures.
void showTextures(bool on);
