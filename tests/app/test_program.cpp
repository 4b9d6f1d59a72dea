// Tests of the start-up and shutdown order (app/program.cpp), headless.
#include "window_fixture.h"

#include "app/program.h"

#include <algorithm>
#include <string>

using Program = WindowFixture;

TEST_F(Program, AnswerNoRunsWindowedAndEscapeShutsEverythingDown)
{
    // Answering no to the fullscreen question selects windowed mode, and the queued Escape then
    // ends the run. Afterwards the song, the frame timer and the window must all be gone.
    boxAnswer = false;
    push(PlatformEventType::keyDown, keyEscape);
    EXPECT_EQ(runProgram(WindowChoice::ask), 0);
    ASSERT_FALSE(shownBoxes.empty());
    EXPECT_EQ(shownBoxes[0].text, "fullscreen mode?");
    EXPECT_EQ(shownBoxes[0].caption, windowCaption);
    EXPECT_EQ(shownBoxes[0].icon, MessageIcon::question);
    EXPECT_TRUE(shownBoxes[0].question);
    EXPECT_EQ(fullscreenMode, 0);
    EXPECT_EQ(screenWidth, 800);
    EXPECT_EQ(song, nullptr);
    EXPECT_EQ(frameTimer, nullptr);
    EXPECT_FALSE(platformHasWindow());
}

TEST_F(Program, AQuestionThatCannotBeShownRunsWindowedAndSaysSo)
{
    // Removing the fixture's hook leaves the platform's own box. The test runs only headless,
    // where that box cannot appear.
    platformSetMessageBoxHook(nullptr); // headless: no box can be shown
    if (!platformHeadless())
        GTEST_SKIP() << "a real display: the box would wait for a click";
    push(PlatformEventType::keyDown, keyEscape);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(WindowChoice::ask), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fullscreenMode, 0);
    EXPECT_NE(said.find("--fullscreen"), std::string::npos) << said;
    // Standard error must hold exactly one line, and that line mentions the --fullscreen option.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(Program, ChosenModeSkipsTheQuestion)
{
    push(PlatformEventType::closeRequested);
    EXPECT_EQ(runProgram(WindowChoice::fullscreen), 0);
    EXPECT_TRUE(shownBoxes.empty());
    EXPECT_EQ(fullscreenMode, 1);
}

TEST_F(Program, AWindowThatCannotBeMadeEndsWithAFailureCode)
{
    // Refusing every display mode makes creating the window fail. The run returns 1, and the
    // second of the two recorded boxes carries the failure text.
    platformRefuseDisplayModes(true);
    boxAnswer = false;
    EXPECT_EQ(runProgram(WindowChoice::fullscreen), 1);
    ASSERT_EQ(shownBoxes.size(), 2u);
    EXPECT_EQ(shownBoxes[1].text, "the cake is a lie");
}
