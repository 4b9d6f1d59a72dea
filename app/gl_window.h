// gl_window.h: the one show window and its OpenGL context.
#pragma once
#include <cstdint>

#include "show/show_inputs.h" // screenWidth and screenHeight, set here for the show

constexpr int32_t defaultWindowWidth = 800;
constexpr int32_t defaultWindowHeight = 500;
constexpr int colorBits = 32;
constexpr int depthBits = 16;

// Creates the window and context and runs the GL set-up; false after showing the failure.
bool createGLWindow(const char* caption);
// Releases whatever is held, reporting failed releases.
void destroyGLWindow();
