// The fixed-function path: every operation is the GL 1.x call the show has always made
// (but for the glow sheet's storage where the context has float textures), so the desktop
// and Windows pictures stay as they were. No state is cached here: tests and the program
// set GL state directly too.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include "platform/platform.h"
#include "show/gl_features.h"
#include "show/render_path.h"

namespace {

class FixedFunctionPath final : public RenderPath {
public:
    void initialise() override
    {
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_DENSITY, 1.0f);
        glHint(GL_FOG_HINT, GL_NICEST);
    }

    bool framebufferHasAlpha() override
    {
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        return alphaBits > 0;
    }

    void uploadTexture(uint32_t id, const BitmapImage& image, TextureWrap wrap, TextureFilter filter) override
    {
        // A software renderer filters a float picture clamped to its edge faster than bytes
        // clamped to a border. The glow sheet's edge texels are black like the border, so the
        // show looks the same either way; contexts without float textures keep bytes.
        const bool asFloats =
            wrap == TextureWrap::clamp &&
            filtersFloatTextures(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                 reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
        const GLint storage = asFloats ? GL_RGB32F : 3;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, storage, image.width, image.height, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                     image.pixels);
        // Both filters sample level 0 only; the chain costs little and keeps minified
        // sampling sound should a filter ever change.
        gluBuild2DMipmaps(GL_TEXTURE_2D, storage, image.width, image.height, GL_BGR_EXT, GL_UNSIGNED_BYTE,
                          image.pixels);
        const GLint glFilter = filter == TextureFilter::linear ? GL_LINEAR : GL_NEAREST;
        const GLint clamp = asFloats ? GL_CLAMP_TO_EDGE : GL_CLAMP;
        const GLint glWrap = wrap == TextureWrap::repeat ? GL_REPEAT : clamp;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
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
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fieldOfView, static_cast<double>(width) / height, nearPlane, farPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void ortho(int32_t width, int32_t height) override
    {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0, width, height, 0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void loadIdentity() override { glLoadIdentity(); }
    void translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void rotate(float degrees, float x, float y, float z) override { glRotatef(degrees, x, y, z); }

    void setColor(float red, float green, float blue, float alpha) override
    {
        glColor4f(red, green, blue, alpha);
    }
    void setTexturing(bool on) override { enable(GL_TEXTURE_2D, on); }
    void setBlending(bool on) override { enable(GL_BLEND, on); }
    void setBlend(uint32_t source, uint32_t destination) override { glBlendFunc(source, destination); }
    void bindTexture(uint32_t id) override { glBindTexture(GL_TEXTURE_2D, id); }

    void enableFog(float start, float end) override
    {
        glEnable(GL_FOG);
        glFogf(GL_FOG_START, start);
        glFogf(GL_FOG_END, end);
    }
    void disableFog() override { glDisable(GL_FOG); }
    void setFogColor(const float rgb[3]) override
    {
        const GLfloat color[4] = {rgb[0], rgb[1], rgb[2], 1.0f};
        glFogfv(GL_FOG_COLOR, color);
    }
    FogState fog() override
    {
        FogState fog = {};
        fog.on = glIsEnabled(GL_FOG);
        glGetFloatv(GL_FOG_START, &fog.start);
        glGetFloatv(GL_FOG_END, &fog.end);
        GLfloat color[4] = {};
        glGetFloatv(GL_FOG_COLOR, color);
        for (int i = 0; i < 3; ++i)
            fog.color[i] = color[i];
        return fog;
    }

    void setWireframe(bool on) override { glPolygonMode(GL_FRONT, on ? GL_LINE : GL_FILL); }

    void draw(Primitive primitive, const VertexSource& source, int32_t count) override
    {
        const bool colorArray = bindArrays(source);
        glDrawArrays(primitive == Primitive::quads ? GL_QUADS : GL_TRIANGLES, 0, count);
        unbindArrays(source, colorArray);
    }

    void drawIndexed(const VertexSource& source, const uint16_t* indices, int32_t count) override
    {
        const bool colorArray = bindArrays(source);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, indices);
        unbindArrays(source, colorArray);
    }

private:
    static void enable(GLenum capability, bool on)
    {
        if (on)
            glEnable(capability);
        else
            glDisable(capability);
    }

    // The vertex and texture-coordinate arrays stay on between draws, as the set-up left
    // them; a draw without texture coordinates turns that array off for itself.
    static bool bindArrays(const VertexSource& source)
    {
        glVertexPointer(source.positionSize, source.integerPositions ? GL_INT : GL_FLOAT, source.stride,
                        source.positions);
        if (source.texCoords != nullptr)
            glTexCoordPointer(2, GL_FLOAT, source.stride, source.texCoords);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        if (source.colors == nullptr)
            return false;
        glColorPointer(source.colorSize, GL_FLOAT, source.stride, source.colors);
        glEnableClientState(GL_COLOR_ARRAY);
        return true;
    }

    static void unbindArrays(const VertexSource& source, bool colorArray)
    {
        if (colorArray)
            glDisableClientState(GL_COLOR_ARRAY);
        if (source.texCoords == nullptr)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
};

} // namespace

std::unique_ptr<RenderPath> makeFixedFunctionPath()
{
    return std::make_unique<FixedFunctionPath>();
}
