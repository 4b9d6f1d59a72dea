// The GLSL ES 1.00 programs of the shader path: one source, built once per combination of
// texture and fog. Colour comes per vertex or, with its array off, as the attribute's
// constant value; the texture modulates it (RGB sheets: alpha stays the colour's), then
// linear fog by eye distance mixes in the fog colour, as fixed-function GL does.
#pragma once
#include <cstdint>

// Attribute locations, bound before linking.
constexpr uint32_t positionAttribute = 0;
constexpr uint32_t texCoordAttribute = 1;
constexpr uint32_t colorAttribute = 2;

struct ShaderProgram {
    uint32_t program;
    int32_t modelView; // uniform locations; -1 where the variant has none
    int32_t projection;
    int32_t fogColor;
    int32_t fogRange; // start, end
};

// The variant for textured and fogged draws, compiled and linked in the current context;
// program 0 when the driver refuses it (the log goes to stderr).
ShaderProgram buildShaderProgram(bool textured, bool fogged);
