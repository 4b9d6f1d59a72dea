// The drawing operations of the show, and nothing more: the GL 1.x subset the layers and
// overlays use, as one interface with two implementations. The fixed-function path passes
// each operation to GL as the same call; the shader path (OpenGL ES 2 / WebGL 1) keeps the
// state on the CPU and draws with a few GLSL ES programs. The render set-up chooses one
// per GL context (render_setup.h); nothing else knows which.
#pragma once
#include <cstdint>
#include <memory>

struct BitmapImage;

enum class Primitive : uint8_t {
    quads,     // four corners a quad
    triangles, // three corners a triangle
};

// The client arrays of one draw. Every array is read `stride` bytes apart (0: tightly
// packed, each by its own element size).
struct VertexSource {
    const void* positions;
    int32_t positionSize;   // 2 (x, y) or 3 (x, y, z)
    bool integerPositions;  // int32_t positions (the 2D pass), else float
    const float* texCoords; // s, t pairs; null: none (only while texturing is off)
    const float* colors;    // per-vertex colours; null: the current colour
    int32_t colorSize;      // 3 (alpha 1) or 4
    int32_t stride;
};

// Bits of a BitmapImage's upload: repeat or clamp at the edges, nearest or linear.
enum class TextureWrap : uint8_t { repeat, clamp };
enum class TextureFilter : uint8_t { nearest, linear };

// Linear fog by eye distance, as GL reads it back.
struct FogState {
    bool on;
    float start;
    float end;
    float color[3];
};

class RenderPath {
public:
    virtual ~RenderPath() = default;

    // The fixed state of a new context: culling of back faces, linear fog, client arrays.
    virtual void initialise() = 0;
    // Whether the framebuffer stores destination alpha.
    virtual bool framebufferHasAlpha() = 0;
    // The image as texture id, from BGR rows.
    virtual void uploadTexture(uint32_t id, const BitmapImage& image, TextureWrap wrap,
                               TextureFilter filter) = 0;

    // The frame: colour (alpha 1) and depth cleared.
    virtual void clear(float red, float green, float blue) = 0;
    // Viewport and projection, model-view reset: gluPerspective, and the pixel grid with y down.
    virtual void perspective(int32_t width, int32_t height, float fieldOfView, float nearPlane,
                             float farPlane) = 0;
    virtual void ortho(int32_t width, int32_t height) = 0;

    // The model-view matrix, as glLoadIdentity, glTranslatef and glRotatef.
    virtual void loadIdentity() = 0;
    virtual void translate(float x, float y, float z) = 0;
    virtual void rotate(float degrees, float x, float y, float z) = 0;

    // The state of the next draws, as glColor4f, glEnable/glDisable, glBlendFunc (GL's
    // factor names), glBindTexture and glFog.
    virtual void setColor(float red, float green, float blue, float alpha = 1.0f) = 0;
    virtual void setTexturing(bool on) = 0;
    virtual void setBlending(bool on) = 0;
    virtual void setBlend(uint32_t source, uint32_t destination) = 0;
    virtual void bindTexture(uint32_t id) = 0; // 0: no texture (fragments take the colour)
    virtual void enableFog(float start, float end) = 0;
    virtual void disableFog() = 0;
    virtual void setFogColor(const float rgb[3]) = 0;
    virtual FogState fog() = 0;
    // Front faces as their outlines (F2), back faces culled either way.
    virtual void setWireframe(bool on) = 0;

    // count corners of the source as primitives, or count indices into it as triangles.
    virtual void draw(Primitive primitive, const VertexSource& source, int32_t count) = 0;
    virtual void drawIndexed(const VertexSource& source, const uint16_t* indices, int32_t count) = 0;
};

// The path of the current context (set by the render set-up).
RenderPath& renderPath();

// The two paths; each is built only where its GL is (KELP_FIXED_FUNCTION_PATH,
// KELP_SHADER_PATH).
std::unique_ptr<RenderPath> makeFixedFunctionPath();
std::unique_ptr<RenderPath> makeShaderPath();
