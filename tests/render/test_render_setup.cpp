// Render tests of the GL set-up (show/render_setup.cpp): the textures as uploaded, a
// missing bitmap, the field rebuilt at every set-up, and the perspective's aspect.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "show/gl_features.h"
#include "show/random_field.h"
#include "show/render_setup.h"
#include "show/show_state.h"
#include "show_fixture.h"

namespace {

// Each test gets a fresh 800 x 500 show drawn with the test atlas.
class RenderSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTestAtlas();
        ASSERT_TRUE(openShow(800, 500));
    }
    void TearDown() override { closeShow(); }
};

// Leaves the queried texture bound on GL_TEXTURE_2D after it returns.
GLint textureParameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

TEST_F(RenderSetupTest, AtlasIsUploadedBottomRowFirstWithNearestRepeat)
{
    EXPECT_EQ(textureParameter(atlasTexture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(atlasTexture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(atlasTexture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(atlasTexture, GL_TEXTURE_WRAP_T), GL_REPEAT);
    std::vector<unsigned char> texels(256 * 256 * 3);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Rows are read tightly packed, three bytes per texel, which the index into texels below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    int mismatches = 0;
    // Texture row 0 is compared with picture row 255, row 1 with 254, and so on.
    for (int32_t row = 0; row < 256; ++row) { // t = 0 is the picture's bottom row
        for (int32_t x = 0; x < 256; ++x) {
            const Rgb want = testAtlasTexel(x, 255 - row);
            const unsigned char* got = &texels[(static_cast<size_t>(row) * 256 + x) * 3];
            mismatches += got[0] != want.r || got[1] != want.g || got[2] != want.b;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RenderSetupTest, GlowSheetIsLinearAndClamped)
{
    // Held as floats and clamped to its edge where the context has float textures, else as
    // bytes clamped to a border.
    const bool floats = filtersFloatTextures(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                             reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    const GLint clamp = floats ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    EXPECT_EQ(textureParameter(glowTexture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(glowTexture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(glowTexture, GL_TEXTURE_WRAP_S), clamp);
    EXPECT_EQ(textureParameter(glowTexture, GL_TEXTURE_WRAP_T), clamp);
    GLint storage = 0;
    glBindTexture(GL_TEXTURE_2D, glowTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &storage);
    // The internal format is GL_RGB32F exactly when the context filters float textures.
    EXPECT_EQ(storage == GL_RGB32F, floats);
}

TEST_F(RenderSetupTest, MissingBitmapLeavesItsNameWithoutAnImage)
{
    // A texture name for which no bitmap is loaded.
    constexpr uint16_t missing = 4242;
    loadBitmapTexture(missing, TextureWrap::repeat, TextureFilter::nearest);
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, missing);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // Width 0 means the name was bound but no image was stored, and the failed load raised no GL
    // error.
    EXPECT_EQ(width, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderSetupTest, EverySetUpBuildsANewFieldFromTheRunningGenerator)
{
    const uint32_t stateAfterFirst = randomState;
    const float firstX = particleX[0];
    // A second set-up moves the generator state on and changes the first particle, so the field is
    // built from the running generator rather than a reset seed.
    ASSERT_TRUE(initGL());
    EXPECT_NE(randomState, stateAfterFirst);
    EXPECT_NE(particleX[0], firstX);
}

TEST_F(RenderSetupTest, PerspectiveUsesTheFieldOfViewAndTheScreensAspect)
{
    show().fieldOfView = 70.0f;
    setPerspective(800, 500);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // A 70 degree field of view gives f = 1 / tan(35 degrees), about 1.428; m[0] divides it by the
    // aspect 800 / 500 = 1.6, about 0.8925.
    const double f = 1.0 / std::tan(35.0 * 3.14159265358979 / 180.0);
    EXPECT_NEAR(m[5], f, 1e-4);
    EXPECT_NEAR(m[0], f / 1.6, 1e-4);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport spans the whole 800 x 500 screen.
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 500);
}

} // namespace
