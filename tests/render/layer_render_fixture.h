// A headless GL context with the show's fixed state, for drawing the 3D layers directly
// and reading back what they leave: draw counts, camera fields, GL state and pixels.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "show/layers/layer_pass.h"
#include "show/layers/layer_table.h"
#include "show/render_setup.h"
#include "show/show_inputs.h"
#include "show/show_state.h"

class LayerRenderTest : public ::testing::Test {
protected:
    static constexpr int32_t width = 160;
    static constexpr int32_t height = 100;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(platformOpenHeadlessGL(width, height));
        initGL();
    }
    static void TearDownTestSuite() { platformCloseHeadlessGL(); }

    void SetUp() override
    {
        resetShowState(); // every layer off
        layerCamera = {};
        layerDrawCount = 0;
        texturesEnabled = 1;
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glDisable(GL_FOG);
    }

    // One 3D pass as the show driver runs it, at scene time t (the scene began at 2.0).
    void drawPass(float t, float clearLevel = 0.25f)
    {
        show().sceneStartTime = 2.0f;
        show().showTime = show().sceneStartTime + t;
        glClearColor(clearLevel, clearLevel, clearLevel, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        setPerspective(width, height);
        if (texturesEnabled)
            glBindTexture(GL_TEXTURE_2D, glowTexture);
        draw3DLayers();
        glFinish();
    }

    // A plain white sheet in place of the glow sheet: each sprite then shows its own
    // colour over its whole quad, whatever the asset looks like.
    static void useWhiteGlowSheet()
    {
        std::vector<unsigned char> white(128 * 128 * 3, 255);
        glBindTexture(GL_TEXTURE_2D, glowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 128, 128, 0, GL_RGB, GL_UNSIGNED_BYTE, white.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }

    static std::vector<unsigned char> readPixels()
    {
        std::vector<unsigned char> pixels(width * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static int32_t glInteger(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    static float glFloat(GLenum name)
    {
        GLfloat value = 0;
        glGetFloatv(name, &value);
        return value;
    }
};
