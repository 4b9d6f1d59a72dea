// gl_features.h: what a GL context offers beyond the 1.1 calls the show was written for.
#pragma once

// Whether the context filters float textures and clamps to a texture's edge: GL 3.0 and
// later, or GL 1.2 and later with GL_ARB_texture_float. version and extensions are the
// strings glGetString gives; either may be null.
bool filtersFloatTextures(const char* version, const char* extensions);
