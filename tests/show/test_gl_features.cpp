/*
 * Checks filtersFloatTextures against GL version and extension strings. A version of 3.0 or above
 * is enough with no extension list. Versions from 1.2 also need GL_ARB_texture_float as a whole
 * word in the list, since the _linear or ATI names alone give false. A null, empty, non-numeric or
 * pre-1.2 version gives false.
 */
#include "show/gl_features.h"

#include <gtest/gtest.h>

namespace {

struct FeatureCase {
    const char* version;
    const char* extensions;
    bool floats;
};

TEST(GlFeatures, FloatTexturesNeedGl3OrTheExtensionOnGl12)
{
    const FeatureCase cases[] = {
        {"4.5 (Compatibility Profile) Mesa 24.2.8", nullptr, true},
        {"3.0", "", true},
        {"2.1 Mesa 9.0", "GL_ARB_multitexture GL_ARB_texture_float GL_EXT_bgra", true},
        {"2.1 Mesa 9.0", "GL_ARB_texture_float", true},
        {"2.1 Mesa 9.0", "GL_ARB_texture_float_linear GL_ATI_texture_float", false},
        {"1.2", "GL_ARB_texture_float", true},
        {"1.1.0", "GL_ARB_texture_float", false}, // no edge clamping
        {"1.1.0", nullptr, false},
        {nullptr, "GL_ARB_texture_float", false},
        {"", nullptr, false},
        {"OpenGL ES 2.0", nullptr, false},
    };
    for (const FeatureCase& c : cases) {
        // The message prints "(null)" in place of a null string, because streaming a null char
        // pointer into the message is undefined.
        EXPECT_EQ(filtersFloatTextures(c.version, c.extensions), c.floats)
            << (c.version ? c.version : "(null)") << " / " << (c.extensions ? c.extensions : "(null)");
    }
}

} // namespace
