// Tests of createGLWindow and destroyGLWindow (app/gl_window.cpp), headless.
#include "window_fixture.h"

#include "show/overlays.h"
#include "show/show_state.h"

#include <GL/gl.h>

using GLWindow = WindowFixture;

TEST_F(GLWindow, WindowedClientAreaIsExactlyTheDrawnSize)
{
    show().fpsMin = 3.0f;
    show().fpsMax = 90.0f;
    ASSERT_TRUE(createGLWindow(windowCaption));
    EXPECT_EQ(screenWidth, 800);
    EXPECT_EQ(screenHeight, 500);
    EXPECT_EQ(show().layout.pixelScale, 2);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(platformWindowClientSize(&width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 500);
    EXPECT_EQ(show().fpsMin, fpsMinReset);
    EXPECT_EQ(show().fpsMax, 0.0f);
    ASSERT_NE(frameTimer, nullptr) << "the window made its frame timer";
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY)) << "initGL ran in the new context";
    EXPECT_TRUE(shownBoxes.empty());

    destroyGLWindow();
    EXPECT_EQ(frameTimer, nullptr);
    EXPECT_FALSE(platformHasWindow());
    EXPECT_FALSE(platformHasGLContext());
    destroyGLWindow(); // nothing held: nothing to release, nothing reported
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(GLWindow, FullscreenTakesTheDesktopSize)
{
    int32_t desktopWidth = 0, desktopHeight = 0;
    ASSERT_TRUE(platformDesktopSize(&desktopWidth, &desktopHeight));
    fullscreenMode = 1;
    ASSERT_TRUE(createGLWindow(windowCaption));
    EXPECT_EQ(fullscreenMode, 1);
    EXPECT_EQ(screenWidth, desktopWidth);
    EXPECT_EQ(screenHeight, desktopHeight);
    EXPECT_EQ(show().layout.pixelScale, desktopWidth / 400);
}

TEST_F(GLWindow, RefusedDisplayModeAndYesGivesADesktopSizedWindow)
{
    int32_t desktopWidth = 0, desktopHeight = 0;
    ASSERT_TRUE(platformDesktopSize(&desktopWidth, &desktopHeight));
    platformRefuseDisplayModes(true);
    boxAnswer = true;
    fullscreenMode = 1;
    ASSERT_TRUE(createGLWindow(windowCaption));
    EXPECT_EQ(fullscreenMode, 0);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(platformWindowClientSize(&width, &height));
    EXPECT_EQ(width, desktopWidth);
    EXPECT_EQ(height, desktopHeight);
    ASSERT_EQ(shownBoxes.size(), 1u);
    EXPECT_EQ(shownBoxes[0].text, "your video card sucks.\nuse windowed mode instead?");
    EXPECT_EQ(shownBoxes[0].caption, "ERROR");
    EXPECT_EQ(shownBoxes[0].icon, MessageIcon::exclamation);
    EXPECT_TRUE(shownBoxes[0].question);
}

TEST_F(GLWindow, RefusedDisplayModeAndNoEndsWithoutAWindow)
{
    platformRefuseDisplayModes(true);
    boxAnswer = false;
    fullscreenMode = 1;
    EXPECT_FALSE(createGLWindow(windowCaption));
    EXPECT_FALSE(platformHasWindow());
    ASSERT_EQ(shownBoxes.size(), 2u);
    EXPECT_TRUE(shownBoxes[0].question);
    EXPECT_EQ(shownBoxes[1].text, "the cake is a lie");
    EXPECT_EQ(shownBoxes[1].caption, "ERROR");
    EXPECT_EQ(shownBoxes[1].icon, MessageIcon::error);
    EXPECT_FALSE(shownBoxes[1].question);
}
