// gl_window.h: the one show window and its OpenGL context. Depends on: nothing.
#pragma once
#include <cstdint>

extern int32_t screenWidth; // the size the show draws for, in pixels
extern int32_t screenHeight;

constexpr int32_t defaultWindowWidth = 800;
constexpr int32_t defaultWindowHeight = 500;
constexpr int colorBits = 32;
constexpr int depthBits = 16;

// Creates the window and context and runs the GL set-up; false after showing the failure.
bool createGLWindow(const char* caption);
// Releases whatever is held, reporting failed releases.
void destroyGLWindow();
