// shader_programs.cpp: the shader path's GLSL ES 1.00 source and its compilation. The
// `#version 100` source runs on WebGL 1 and, through ES 2 compatibility, on desktop Mesa.
#include "show/shader_programs.h"

#include "show/gles2.h"

#include <cstdio>
#include <string>

namespace {

// buildShaderProgram puts the variant's #version and #define lines in front of this source. The
// newline right after the raw-string opener keeps each directive on a line of its own. The colour
// is clamped to 0..1 per vertex, before interpolation. The fog distance is the eye-space depth
// abs(eye.z), not the straight-line distance.
constexpr const char* vertexSource = R"(
attribute vec4 position;
attribute vec2 texCoord;
attribute vec4 color;
uniform mat4 modelView;
uniform mat4 projection;
varying vec4 vColor;
#ifdef TEXTURED
varying vec2 vTexCoord;
#endif
#ifdef FOGGED
varying float vFogDistance;
#endif
void main()
{
    vec4 eye = modelView * position;
    gl_Position = projection * eye;
    vColor = clamp(color, 0.0, 1.0);
#ifdef TEXTURED
    vTexCoord = texCoord;
#endif
#ifdef FOGGED
    vFogDistance = abs(eye.z);
#endif
}
)";

// The fog factor f is 1 at fogRange.x and nearer, 0 at fogRange.y and beyond, and linear between.
// With range (10, 50) and distance 30, f = 0.5, so the pixel is half fog colour.
constexpr const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 vColor;
#ifdef TEXTURED
uniform sampler2D sheet;
varying vec2 vTexCoord;
#endif
#ifdef FOGGED
uniform vec3 fogColor;
uniform vec2 fogRange;
varying float vFogDistance;
#endif
void main()
{
    vec4 color = vColor;
#ifdef TEXTURED
    color.rgb *= texture2D(sheet, vTexCoord).rgb;
#endif
#ifdef FOGGED
    float f = clamp((fogRange.y - vFogDistance) / (fogRange.y - fogRange.x), 0.0, 1.0);
    color.rgb = mix(fogColor, color.rgb, f);
#endif
    gl_FragColor = color;
}
)";

// The driver's log of a shader or program that failed (glGetShaderInfoLog or
// glGetProgramInfoLog).
void printLog(const char* what, GLuint object, void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*))
{
    // Zero-filled so the text stays terminated even when the driver writes nothing. A longer log
    // is cut to the buffer's 1024 characters.
    GLchar log[1024] = {};
    getLog(object, sizeof log, nullptr, log);
    std::fprintf(stderr, "kelpfinder: %s: %s\n", what, log);
}

GLuint compileShader(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        printLog("shader", shader, glGetShaderInfoLog);
        // The shader is deleted here on failure, so a caller holds either 0 or a compiled shader.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram(GLuint vertexShader, GLuint fragmentShader)
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Bindings take effect only at link time, so they must come before glLinkProgram. They fix the
    // locations the draw code uses without querying.
    glBindAttribLocation(program, positionAttribute, "position");
    glBindAttribLocation(program, texCoordAttribute, "texCoord");
    glBindAttribLocation(program, colorAttribute, "color");
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion, and they live until the program holding them
    // is deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        printLog("program", program, glGetProgramInfoLog);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace

ShaderProgram buildShaderProgram(bool textured, bool fogged)
{
    // #version must be the first line, so the defines follow it and the shared source comes after
    // both.
    std::string header = "#version 100\n";
    if (textured)
        header += "#define TEXTURED\n";
    if (fogged)
        header += "#define FOGGED\n";
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, header + vertexSource);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, header + fragmentSource);
    if (vertexShader == 0 || fragmentShader == 0)
        return {0, -1, -1, -1, -1};
    const GLuint program = linkProgram(vertexShader, fragmentShader);
    if (program == 0)
        return {0, -1, -1, -1, -1};
    // glUniform1i needs the program current, and it stays current afterwards. In untextured
    // variants "sheet" has location -1, which GL ignores.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "sheet"), 0);
    return {program, glGetUniformLocation(program, "modelView"), glGetUniformLocation(program, "projection"),
            glGetUniformLocation(program, "fogColor"), glGetUniformLocation(program, "fogRange")};
}
