// The shader path (OpenGL ES 2 / WebGL 1): the fixed-function state the show sets is kept
// here on the CPU (matrices, colour, texturing, fog, wireframe) and given to the programs of
// shader_programs.h at each draw. Vertices go through one stream buffer, quads as triangle
// pairs from a fixed index buffer; wireframe draws each front face's edges as lines.
#include "show/gles2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/platform.h"
#include "show/layers/sprite_matrix.h"
#include "show/render_path.h"
#include "show/shader_programs.h"

namespace {

// The stream buffer's layout: x, y, z, s, t, red, green, blue, alpha.
struct PackedVertex {
    // pack sets z to 0 when the source has only two coordinates, and alpha to 1 when it has three
    // colour components, so every vertex carries all nine floats; bindVertices finds each field by
    // offsetof and uses sizeof(PackedVertex) as the stride.
    float x, y, z;
    float s, t;
    float color[4];
};

// Quads drawn in one call at most: every index of them fits 16 bits.
constexpr int32_t quadsPerCall = 16384 / 4;

// n & (n - 1) clears the lowest set bit, so it is zero only when exactly one bit is set: 256 gives
// 0x100 & 0xFF = 0, while 96 gives 0b1100000 & 0b1011111 = 0b1000000. The n > 0 test rules out 0
// and negatives.
bool isPowerOfTwo(int32_t n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// a x b, column-major.
SpriteMatrix multiply(const SpriteMatrix& a, const SpriteMatrix& b)
{
    // product{} starts all sixteen entries at zero, which the += needs. Entry (row, column) sums
    // a's row times b's column, each element read at index column * 4 + row.
    SpriteMatrix product{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                product.m[column * 4 + row] += a.m[k * 4 + row] * b.m[column * 4 + k];
    return product;
}

// As gluPerspective builds it, in double, then stored as GL stores it.
SpriteMatrix perspectiveMatrix(double fieldOfView, double aspect, double near, double far)
{
    // Half the field of view, in radians: 60 degrees gives 30 degrees, 0.5236 rad, cotangent
    // 1.732; at aspect 640 / 480 = 1.333, m[0] = 1.299. With near 0.5 and far 1000, depth is
    // 999.5, m[10] is about -1.001 and m[14] about -1.0005; m[11] = -1 copies -z into w.
    const double radians = fieldOfView / 2 * 3.14159265358979323846 / 180;
    const double cotangent = std::cos(radians) / std::sin(radians);
    const double depth = far - near;
    SpriteMatrix m{};
    m.m[0] = static_cast<float>(cotangent / aspect);
    m.m[5] = static_cast<float>(cotangent);
    m.m[10] = static_cast<float>(-(far + near) / depth);
    m.m[11] = -1;
    m.m[14] = static_cast<float>(-2 * near * far / depth);
    return m;
}

// gluOrtho2D(0, width, height, 0): pixels, y down.
SpriteMatrix pixelMatrix(int32_t width, int32_t height)
{
    // Maps x to 2x / width - 1 and y to 1 - 2y / height: at 640 x 480, x = 0 gives -1 and x = 640
    // gives 1, while y = 0 gives 1 (the top) and y = 480 gives -1. The -1 at m[10] negates z, as
    // gluOrtho2D's near -1, far 1 does.
    SpriteMatrix m = identityMatrix();
    m.m[0] = static_cast<float>(2.0 / width);
    m.m[5] = static_cast<float>(-2.0 / height);
    m.m[10] = -1;
    m.m[12] = -1;
    m.m[13] = 1;
    return m;
}

// Matrix, colour, texturing and fog calls only change members. They reach GL when pack picks a
// program at the next draw, so a change made after a draw affects only later draws.
class ShaderPath final : public RenderPath {
public:
    void initialise() override
    {
        // The variant index is the one useProgram computes: bit 0 goes as the first argument and
        // marks the textured variant, bit 1 goes as the second and marks the fogged one.
        for (int variant = 0; variant < 4; ++variant)
            programs[variant] = buildShaderProgram((variant & 1) != 0, (variant & 2) != 0);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &quadIndexBuffer);
        glGenBuffers(1, &streamIndexBuffer);
        // Each quad's corners 0, 1, 2 and 0, 2, 3 make two triangles that share the 0 to 2
        // diagonal. Across 4096 quads the highest index is 16383 and there are 24576 indices;
        // every draw of quads reads from the start of this buffer.
        std::vector<uint16_t> quadIndices;
        for (int32_t quad = 0; quad < quadsPerCall; ++quad) {
            const auto first = static_cast<uint16_t>(quad * 4);
            for (const int corner : {0, 1, 2, 0, 2, 3})
                quadIndices.push_back(static_cast<uint16_t>(first + corner));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(uint16_t)),
                     quadIndices.data(), GL_STATIC_DRAW);
        // A new context starts from GL's defaults, as it would under fixed-function GL; the
        // projection the window set just before stays.
        textureNames.clear();
        uploaded.clear();
        boundTexture = 0;
        color[0] = color[1] = color[2] = color[3] = 1;
        texturing = false;
        fogState = {false, 0, 1, {0, 0, 0}};
        wireframe = false;
        // The same depth write and back-face culling the fixed path keeps; culling applies only to
        // filled draws, as drawEdges makes its own front-face test.
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Enabled once here; bindVertices enables the texture-coordinate and colour attributes at
        // every draw.
        glEnableVertexAttribArray(positionAttribute);
    }

    bool framebufferHasAlpha() override
    {
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        return alphaBits > 0;
    }

    // RGB rows, tightly packed: WebGL has no BGR. No mipmaps: both filters read level 0.
    // A side that is not a power of two cannot repeat in WebGL 1, so it clamps.
    void uploadTexture(uint32_t id, const BitmapImage& image, TextureWrap wrap, TextureFilter filter) override
    {
        // The destination is tightly packed, width * height * 3 bytes. Source rows are padded to
        // four bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 = 16; width 256 gives exactly 768.
        std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * image.height * 3);
        const int32_t rowBytes = (image.width * 3 + 3) & ~3;
        for (int32_t y = 0; y < image.height; ++y) {
            const unsigned char* from = image.pixels + static_cast<size_t>(y) * rowBytes;
            unsigned char* to = &rgb[static_cast<size_t>(y) * image.width * 3];
            for (int32_t x = 0; x < image.width; ++x) {
                // Swaps bytes 0 and 2 of each texel to turn BGR into RGB.
                to[x * 3] = from[x * 3 + 2];
                to[x * 3 + 1] = from[x * 3 + 1];
                to[x * 3 + 2] = from[x * 3];
            }
        }
        glBindTexture(GL_TEXTURE_2D, textureName(id));
        // Alignment 1 matches the packed rows; the default of 4 would misread a 15-byte row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     rgb.data());
        const GLint glFilter = filter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST;
        // Repeat only when both sides are powers of two: a 256 x 256 image repeats, while a
        // 100-wide one clamps even when repeat is asked for.
        const bool repeats =
            wrap == TextureWrap::repeat && isPowerOfTwo(image.width) && isPowerOfTwo(image.height);
        const GLint glWrap = repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
        // This record is what lets textured() sample this id.
        uploaded.push_back(id);
        // Restores the texture the show last bound, so an upload does not change what later draws
        // use; boundTexture 0 binds GL's 0.
        glBindTexture(GL_TEXTURE_2D, textureName(boundTexture));
    }

    void clear(float red, float green, float blue) override
    {
        glClearColor(red, green, blue, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void perspective(int32_t width, int32_t height, float fieldOfView, float nearPlane,
                     float farPlane) override
    {
        glViewport(0, 0, width, height);
        projection = perspectiveMatrix(fieldOfView, static_cast<double>(width) / height, nearPlane, farPlane);
        // Resetting modelView matches the fixed path's glLoadIdentity after it returns to the
        // model-view matrix.
        modelView = identityMatrix();
    }

    void ortho(int32_t width, int32_t height) override
    {
        glViewport(0, 0, width, height);
        projection = pixelMatrix(width, height);
        modelView = identityMatrix();
    }

    // Only modelView changes here; the projection stays until the next perspective or ortho call.
    void loadIdentity() override { modelView = identityMatrix(); }
    void translate(float x, float y, float z) override { translateMatrix(modelView, x, y, z); }
    void rotate(float degrees, float x, float y, float z) override
    {
        rotateMatrix(modelView, degrees, x, y, z);
    }

    // Used only for vertices without a colour array, and copied into them in pack, so it must be
    // set before the draw it is meant for.
    void setColor(float red, float green, float blue, float alpha) override
    {
        color[0] = red;
        color[1] = green;
        color[2] = blue;
        color[3] = alpha;
    }
    // Not enough on its own: textured() also needs a bound, uploaded texture, and pack also needs
    // texture coordinates.
    void setTexturing(bool on) override { texturing = on; }
    // Blending goes straight to GL, since the programs play no part in it.
    void setBlending(bool on) override
    {
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
    }
    void setBlend(uint32_t source, uint32_t destination) override { glBlendFunc(source, destination); }
    void bindTexture(uint32_t id) override
    {
        // Kept so that uploadTexture can restore the binding and textured() can check it.
        boundTexture = id;
        glBindTexture(GL_TEXTURE_2D, textureName(id));
    }

    void enableFog(float start, float end) override
    {
        // Stored only; at the next draw useProgram picks the fog variant and sends the start and
        // end.
        fogState.on = true;
        fogState.start = start;
        fogState.end = end;
    }
    void disableFog() override { fogState.on = false; }
    void setFogColor(const float rgb[3]) override
    {
        for (int i = 0; i < 3; ++i)
            fogState.color[i] = rgb[i];
    }
    // The stored state, not a query of GL.
    FogState fog() override { return fogState; }

    void setWireframe(bool on) override { wireframe = on; }

    void draw(Primitive primitive, const VertexSource& source, int32_t count) override
    {
        // Returns before any GL call. Otherwise the vertices are always packed first, and
        // wireframe replaces the filled draw.
        if (count <= 0)
            return;
        pack(source, count);
        if (wireframe) {
            drawEdges(primitive == Primitive::quads ? 4 : 3, nullptr, count);
            return;
        }
        if (primitive == Primitive::triangles) {
            glDrawArrays(GL_TRIANGLES, 0, count);
            return;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);
        // Chunks of at most 16384 vertices, each drawn with indices from 0; later chunks move the
        // attribute pointers on by first vertices instead. With count 20000, the first chunk draws
        // 4096 quads and the second min(3616, 16384) / 4 = 904. Integer division drops a trailing
        // partial quad: 10 vertices draw 2 quads.
        for (int32_t first = 0; first < count; first += quadsPerCall * 4) {
            const int32_t quads = std::min(count - first, quadsPerCall * 4) / 4;
            if (first > 0)
                bindVertices(first);
            glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        }
    }

    void drawIndexed(const VertexSource& source, const uint16_t* indices, int32_t count) override
    {
        if (count <= 0)
            return;
        // pack reads highest + 1 vertices, so every vertex the indices reach is in the stream
        // buffer: indices {0, 2, 5} pack 6.
        uint16_t highest = 0;
        for (int32_t n = 0; n < count; ++n)
            highest = std::max(highest, indices[n]);
        pack(source, highest + 1);
        if (wireframe) {
            drawEdges(3, indices, count);
            return;
        }
        // The indices go into a buffer object, and the draw reads it from offset 0.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, count * static_cast<GLsizeiptr>(sizeof(uint16_t)), indices,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, nullptr);
    }

private:
    ShaderProgram programs[4] = {};
    GLuint vertexBuffer = 0;
    GLuint quadIndexBuffer = 0;
    GLuint streamIndexBuffer = 0;
    // Searched linearly; each pair is the show's id and GL's name for it.
    std::vector<std::pair<uint32_t, GLuint>> textureNames; // the show's ids, named by GL
    // Show ids given an image since the last initialise; textured() searches it.
    std::vector<uint32_t> uploaded;
    uint32_t boundTexture = 0;

    SpriteMatrix projection = identityMatrix();
    SpriteMatrix modelView = identityMatrix();
    float color[4] = {1, 1, 1, 1};
    bool texturing = false;
    FogState fogState = {false, 0, 1, {0, 0, 0}};
    bool wireframe = false;

    // Reused from draw to draw. frontFacing reads the vertices pack left here, so drawEdges must
    // run after pack.
    std::vector<PackedVertex> packed;
    std::vector<uint16_t> edges;

    // WebGL binds only textures it made: each id of the show gets a name of GL's.
    GLuint textureName(uint32_t id)
    {
        // Id 0 maps to GL's 0 without making a name. Any other unknown id gets a new name on first
        // lookup, even from bindTexture before an upload.
        if (id == 0)
            return 0;
        for (const auto& [showId, name] : textureNames)
            if (showId == id)
                return name;
        GLuint name = 0;
        glGenTextures(1, &name);
        textureNames.emplace_back(id, name);
        return name;
    }

    // A texture without an image samples as black in a shader, where fixed-function GL
    // leaves the fragment its colour: such draws go untextured.
    bool textured() const
    {
        // Texturing on with a texture bound but not yet uploaded in this context still gives
        // false.
        if (!texturing || boundTexture == 0)
            return false;
        for (const uint32_t id : uploaded)
            if (id == boundTexture)
                return true;
        return false;
    }

    // The source's vertices into the stream buffer, the program for the current state in use.
    void pack(const VertexSource& source, int32_t count)
    {
        // A stride of 0 means tightly packed, as with GL's pointers: two float positions read 8
        // bytes a vertex and leave z at 0, texture coordinates take 8 bytes, and colours take
        // colorSize * 4.
        packed.resize(static_cast<size_t>(count));
        const auto* bytes = static_cast<const unsigned char*>(source.positions);
        const int32_t positionStride =
            source.stride != 0 ? source.stride : source.positionSize * 4; // int32_t and float alike
        const int32_t texCoordStride = source.stride != 0 ? source.stride : 8;
        const int32_t colorStride = source.stride != 0 ? source.stride : source.colorSize * 4;
        for (int32_t n = 0; n < count; ++n) {
            PackedVertex& v = packed[n];
            float position[3] = {0, 0, 0};
            const unsigned char* p = bytes + static_cast<size_t>(n) * positionStride;
            for (int i = 0; i < source.positionSize; ++i)
                position[i] = source.integerPositions
                                  ? static_cast<float>(reinterpret_cast<const int32_t*>(p)[i])
                                  : reinterpret_cast<const float*>(p)[i];
            v.x = position[0];
            v.y = position[1];
            v.z = position[2];
            if (source.texCoords != nullptr) {
                const auto* t =
                    reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(source.texCoords) +
                                                   static_cast<size_t>(n) * texCoordStride);
                v.s = t[0];
                v.t = t[1];
            } else {
                v.s = v.t = 0;
            }
            if (source.colors != nullptr) {
                const auto* c =
                    reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(source.colors) +
                                                   static_cast<size_t>(n) * colorStride);
                // Missing components become 1, so a three-component colour gets alpha 1.
                for (int i = 0; i < 4; ++i)
                    v.color[i] = i < source.colorSize ? c[i] : 1.0f;
            } else {
                // No colour array: the colour from setColor, read now.
                for (int i = 0; i < 4; ++i)
                    v.color[i] = color[i];
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                     packed.data(), GL_STREAM_DRAW);
        // Without texture coordinates, or without a usable texture, the untextured variant draws
        // and s and t stay 0.
        useProgram(source.texCoords != nullptr && textured());
        // Must follow the buffer bind above, since each attribute pointer takes the buffer bound
        // at the time of the call.
        bindVertices(0);
    }

    void bindVertices(int32_t first)
    {
        // Byte offset of a field of vertex first within the stream buffer: vertex 16384's s lies
        // at 16384 * sizeof(PackedVertex) plus offsetof(PackedVertex, s).
        const auto offset = [first](size_t field) {
            return reinterpret_cast<const void*>(first * sizeof(PackedVertex) + field);
        };
        constexpr GLsizei stride = sizeof(PackedVertex);
        glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              offset(offsetof(PackedVertex, x)));
        glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              offset(offsetof(PackedVertex, s)));
        glVertexAttribPointer(colorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(offsetof(PackedVertex, color)));
        glEnableVertexAttribArray(texCoordAttribute);
        glEnableVertexAttribArray(colorAttribute);
    }

    void useProgram(bool withTexture)
    {
        // Textured with fog gives 1 | 2 = 3, the variant initialise built with both flags.
        const ShaderProgram& program = programs[(withTexture ? 1 : 0) | (fogState.on ? 2 : 0)];
        glUseProgram(program.program);
        // Sent at every draw, as the matrices may have changed since the last one; the fog
        // uniforms are sent only to the fog variants.
        glUniformMatrix4fv(program.modelView, 1, GL_FALSE, modelView.m);
        glUniformMatrix4fv(program.projection, 1, GL_FALSE, projection.m);
        if (fogState.on) {
            glUniform3fv(program.fogColor, 1, fogState.color);
            glUniform2f(program.fogRange, fogState.start, fogState.end);
        }
    }

    // Window-space winding of a face's first three corners, counter-clockwise = front, from
    // their clip coordinates (the sign of the homogeneous determinant).
    bool frontFacing(const SpriteMatrix& transform, const uint16_t* corners) const
    {
        // Only x, y and w are taken, from rows 0, 1 and 3 of the column-major transform. Corners
        // (0, 0), (1, 0), (0, 1) with w = 1 give a determinant of 0 - 1 * (0 - 1) + 0 = 1, so they
        // face front.
        float clip[3][3];
        for (int k = 0; k < 3; ++k) {
            const PackedVertex& v = packed[corners[k]];
            const float* m = transform.m;
            clip[k][0] = m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
            clip[k][1] = m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
            clip[k][2] = m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15];
        }
        const float determinant = clip[0][0] * (clip[1][1] * clip[2][2] - clip[2][1] * clip[1][2]) -
                                  clip[1][0] * (clip[0][1] * clip[2][2] - clip[2][1] * clip[0][2]) +
                                  clip[2][0] * (clip[0][1] * clip[1][2] - clip[1][1] * clip[0][2]);
        return determinant > 0;
    }

    // Faces of `corners` corners each (from indices, or in order), the front ones as lines.
    void drawEdges(int32_t corners, const uint16_t* indices, int32_t count)
    {
        // Built afresh at each call from projection times modelView, the two matrices the programs
        // receive as uniforms.
        edges.clear();
        const SpriteMatrix transform = multiply(projection, modelView);
        uint16_t face[4];
        // count is the vertex count for draw and the index count for drawIndexed; a trailing
        // partial face is skipped. Quads give four edges, 0-1, 1-2, 2-3 and 3-0, without the
        // diagonal the filled draw splits along.
        for (int32_t first = 0; first + corners <= count; first += corners) {
            for (int32_t k = 0; k < corners; ++k)
                face[k] = indices != nullptr ? indices[first + k] : static_cast<uint16_t>(first + k);
            // Back faces are skipped, as culling skips them when filled. An edge shared by two
            // front faces is pushed twice.
            if (!frontFacing(transform, face))
                continue;
            for (int32_t k = 0; k < corners; ++k) {
                edges.push_back(face[k]);
                edges.push_back(face[(k + 1) % corners]);
            }
        }
        // No front face: no upload and no draw.
        if (edges.empty())
            return;
        // Draws with the program and vertex pointers pack set, through the same stream index
        // buffer drawIndexed uses.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(edges.size() * sizeof(uint16_t)),
                     edges.data(), GL_STREAM_DRAW);
        glDrawElements(GL_LINES, static_cast<GLsizei>(edges.size()), GL_UNSIGNED_SHORT, nullptr);
    }
};

} // namespace

// Makes no GL call; the buffers and programs are made in initialise.
std::unique_ptr<RenderPath> makeShaderPath()
{
    return std::make_unique<ShaderPath>();
}
