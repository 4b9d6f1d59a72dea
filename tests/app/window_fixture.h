// window_fixture.h: a headless show window for the app tests, with the virtual clock on,
// the message boxes recorded and answered, and the queue drained.
#pragma once
#include "app/app_state.h"
#include "app/frame_timer.h"
#include "app/gl_window.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ShownBox {
    std::string text;
    std::string caption;
    MessageIcon icon;
    bool question;
};

// Holds the boxes shown since the last SetUp, in order. Because it is inline, every test file that
// includes this header shares the same vector.
inline std::vector<ShownBox> shownBoxes;
inline bool boxAnswer = false; // the answer every question gets

// Installed as the message box hook. It records each box and answers every question with
// boxAnswer, so a test must set the answer before it runs the program.
inline bool recordBox(const char* text, const char* caption, MessageIcon icon, bool question)
{
    shownBoxes.push_back({text, caption, icon, question});
    return boxAnswer;
}

class WindowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        shownBoxes.clear();
        boxAnswer = false;
        platformSetMessageBoxHook(recordBox);
        platformUseVirtualClock(true);
        // Each test starts with the virtual clock at 0.
        platformSetVirtualTime(0.0);
        fullscreenMode = 0;
        quitRequested = 0;
        windowActive = 1;
        texturesEnabled = 1;
        for (int32_t& key : keyState)
            key = 0;
        ASSERT_TRUE(platformStartVideo());
        // Draining the events left over from starting video means the queue holds only what the
        // test pushes.
        drainEvents();
    }

    void TearDown() override
    {
        destroyGLWindow();
        fullscreenMode = 0;
        platformRefuseDisplayModes(false);
        platformSetMessageBoxHook(nullptr);
        platformUseVirtualClock(false);
        drainEvents();
    }

    static void drainEvents()
    {
        PlatformEvent event;
        while (platformPollEvent(&event)) {
        }
    }

    // An ASSERT inside a void helper returns only from the helper. A failed push marks the test as
    // failed, but the test body keeps going.
    static void push(PlatformEventType type, int32_t key = 0) { ASSERT_TRUE(platformPushEvent({type, key})); }
};
