// Tests of the main loop and the hotkeys (app/main_loop.cpp), driven through the platform
// event queue on a headless window.
#include "window_fixture.h"

#include "app/main_loop.h"
#include "show/overlays.h"
#include "show/render_setup.h"
#include "show/show_state.h"

#include <GL/gl.h>

namespace {
class MainLoop : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(createGLWindow(windowCaption));
        drainEvents(); // what the window system said about the new window
    }

    // Presses key and runs passes until the hotkey has been handled (the window system
    // may queue events of its own before or after it).
    static void press(int32_t key)
    {
        push(PlatformEventType::keyDown, key);
        for (int pass = 0; pass < 100 && keyState[key] == 0; ++pass)
            ASSERT_TRUE(runMainLoopPass());
        ASSERT_EQ(keyState[key], 1);
        for (int pass = 0; pass < 100 && keyState[key] == 1; ++pass)
            ASSERT_TRUE(runMainLoopPass());
        ASSERT_EQ(keyState[key], 0) << "a handled key is cleared";
    }

    // Runs passes until the window state changes, for events pushed before.
    static void runUntilActive(int32_t active)
    {
        for (int pass = 0; pass < 100 && windowActive != active; ++pass)
            ASSERT_TRUE(runMainLoopPass());
        ASSERT_EQ(windowActive, active);
    }

    static GLint polygonMode()
    {
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        return modes[0];
    }

    static GLint boundTexture()
    {
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }
};
} // namespace

TEST_F(MainLoop, LayerHotkeysInvertTheirFlagOncePerPress)
{
    struct Case {
        int32_t key;
        uint8_t* flag;
    };
    for (Case c : {Case{keyF1, &show().debugPanelLayer}, Case{keyF3, &show().scanlineLayer}}) {
        const uint8_t before = *c.flag;
        press(c.key);
        EXPECT_EQ(*c.flag, !before) << c.key;
        ASSERT_TRUE(runMainLoopPass());
        ASSERT_TRUE(runMainLoopPass());
        EXPECT_EQ(*c.flag, !before) << "no second toggle without a new key-down";
        press(c.key); // a held key repeats: each repeat toggles again
        EXPECT_EQ(*c.flag, before) << c.key;
    }
}

TEST_F(MainLoop, F2SwitchesWireframeAndTheAtlasBinding)
{
    press(keyF2);
    EXPECT_EQ(texturesEnabled, 0);
    EXPECT_EQ(polygonMode(), GL_LINE);
    EXPECT_EQ(boundTexture(), 0);
    press(keyF2);
    EXPECT_EQ(texturesEnabled, 1);
    EXPECT_EQ(polygonMode(), GL_FILL);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(atlasTexture));
}

TEST_F(MainLoop, ReturnResetsTheFrameStatistics)
{
    show().fpsSum = 500.0f;
    show().fpsMin = 12.0f;
    show().fpsMax = 80.0f;
    show().frameCount = 40;
    press(keyReturn);
    EXPECT_EQ(show().fpsSum, 0.0f);
    EXPECT_EQ(show().fpsMin, fpsMinReset);
    EXPECT_EQ(show().fpsMax, 0.0f);
    EXPECT_EQ(show().frameCount, 0) << "the reset comes after that pass's frame";
}

TEST_F(MainLoop, EscapeEndsTheLoop)
{
    push(PlatformEventType::keyDown, keyEscape);
    EXPECT_TRUE(runMainLoop());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_TRUE(platformHasWindow()) << "the loop leaves the window to the shutdown";
}

TEST_F(MainLoop, SpaceMakesTheWindowAgainWithANewTimerAndFreshGLState)
{
    platformSetVirtualTime(5.0);
    deleteFrameTimer();
    createFrameTimer();
    press(keyF2); // wireframe in the old context
    ASSERT_EQ(polygonMode(), GL_LINE);

    platformSetVirtualTime(7.0);
    press(keySpace);
    EXPECT_EQ(fullscreenMode, 1);
    ASSERT_NE(frameTimer, nullptr);
    EXPECT_DOUBLE_EQ(frameTimer->originReal, 7.0 * static_cast<double>(platformCounterFrequency()))
        << "a new frame timer starts at the toggle";
    int32_t desktopWidth = 0, desktopHeight = 0;
    platformDesktopSize(&desktopWidth, &desktopHeight);
    EXPECT_EQ(screenWidth, desktopWidth);
    EXPECT_EQ(show().layout.pixelScale, desktopWidth / 400);
    EXPECT_EQ(polygonMode(), GL_FILL) << "the new context starts filled";
    EXPECT_EQ(texturesEnabled, 0) << "the flag keeps its value";
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY)) << "initGL ran again";

    press(keySpace);
    EXPECT_EQ(fullscreenMode, 0);
    EXPECT_EQ(screenWidth, 800);
}

TEST_F(MainLoop, EscapeAndSpaceInOnePassToggleFirstThenEnd)
{
    push(PlatformEventType::keyDown, keyEscape);
    push(PlatformEventType::keyDown, keySpace);
    ASSERT_TRUE(runMainLoop());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(fullscreenMode, 1) << "the toggle ran before the loop ended";
    EXPECT_TRUE(platformHasWindow());
    EXPECT_NE(frameTimer, nullptr);
}

TEST_F(MainLoop, MinimisedWindowRunsNoFramesUntilRestored)
{
    push(PlatformEventType::minimised);
    runUntilActive(0);
    const int32_t frames = show().frameCount;
    for (int pass = 0; pass < 5; ++pass)
        ASSERT_TRUE(runMainLoopPass());
    EXPECT_EQ(show().frameCount, frames) << "no frames while minimised";
    press(keyF3); // hotkeys still work while minimised
    EXPECT_EQ(show().frameCount, frames);
    push(PlatformEventType::restored);
    runUntilActive(1);
    ASSERT_TRUE(runMainLoopPass());
    EXPECT_EQ(show().frameCount, frames + 1);
}

TEST_F(MainLoop, CloseRequestEndsTheLoopWithoutAnotherFrame)
{
    ASSERT_TRUE(runMainLoopPass());
    const int32_t frames = show().frameCount;
    push(PlatformEventType::closeRequested);
    EXPECT_TRUE(runMainLoop());
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(show().frameCount, frames);
}

TEST_F(MainLoop, KeyTableFollowsDownAndUpAndIgnoresCodesOutsideIt)
{
    handleEvent({PlatformEventType::keyDown, 'A'});
    EXPECT_EQ(keyState['A'], 1);
    handleEvent({PlatformEventType::keyUp, 'A'});
    EXPECT_EQ(keyState['A'], 0);
    handleEvent({PlatformEventType::keyDown, 256}); // must not write past the table
    handleEvent({PlatformEventType::keyDown, -1});
    handleEvent({PlatformEventType::other, 0});
    EXPECT_EQ(quitRequested, 0);
}

TEST_F(MainLoop, BrowserFrameSeesAKeyReleasedBeforeIt)
{
    const uint8_t before = show().debugPanelLayer;
    const int32_t frames = show().frameCount;
    push(PlatformEventType::keyDown, keyF1);
    push(PlatformEventType::keyUp, keyF1);
    ASSERT_TRUE(runBrowserFrame());
    EXPECT_EQ(show().debugPanelLayer, !before) << "the key-down reached the frame before its key-up";
    ASSERT_TRUE(runBrowserFrame());
    EXPECT_EQ(show().debugPanelLayer, !before) << "the key-up toggles nothing";
    EXPECT_EQ(keyState[keyF1], 0);
    EXPECT_EQ(show().frameCount, frames + 2) << "one frame per call, whatever the queue held";
}
