// The OpenGL ES 2 API of the shader path: WebGL's own header under emscripten, and on the
// desktop the same entry points from the system's GL 2 headers.
#pragma once
#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
