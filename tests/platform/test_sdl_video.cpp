// Tests of the headless window and GL context (platform/sdl/sdl_video.cpp).
#include "platform/platform.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<unsigned char> readPixels(int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
} // namespace

TEST(PlatformVideo, HeadlessContextDrawsFixedFunctionAndReadsBack)
{
    ASSERT_TRUE(platformOpenHeadlessGL(64, 48));
    ASSERT_NE(glGetString(GL_VERSION), nullptr);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);

    glViewport(0, 0, 64, 48);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 48, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS); // the left half, blue
    glVertex2f(0, 0);
    glVertex2f(32, 0);
    glVertex2f(32, 48);
    glVertex2f(0, 48);
    glEnd();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    std::vector<unsigned char> pixels = readPixels(64, 48);
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    EXPECT_EQ(at(5, 5)[2], 255);
    EXPECT_EQ(at(5, 5)[0], 0);
    EXPECT_EQ(at(60, 40)[0], 255);
    EXPECT_EQ(at(60, 40)[2], 0);
    platformSwapBuffers();
    platformCloseHeadlessGL();
    EXPECT_FALSE(platformHasWindow());
    EXPECT_FALSE(platformHasGLContext());
}

TEST(PlatformVideo, AWindowCanBeMadeAgainAfterItWasClosedAndOnlyOneAtATime)
{
    ASSERT_TRUE(platformOpenHeadlessGL(32, 32));
    EXPECT_FALSE(platformOpenHeadlessGL(16, 16)) << "one window at a time";
    EXPECT_FALSE(platformHasWindow()) << "a refused open leaves nothing held";
    ASSERT_TRUE(platformOpenHeadlessGL(40, 20));
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(readPixels(40, 20)[1], 255);
    platformCloseHeadlessGL();
}

TEST(PlatformVideo, DisplayModeFollowsTheDesktopAndCanBeRefused)
{
    ASSERT_TRUE(platformStartVideo());
    int32_t width = 0, height = 0;
    ASSERT_TRUE(platformDesktopSize(&width, &height));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_TRUE(platformSetDisplayMode(width, height, 32));
    platformRefuseDisplayModes(true);
    EXPECT_FALSE(platformSetDisplayMode(width, height, 32));
    platformRefuseDisplayModes(false);
}
