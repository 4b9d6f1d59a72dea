// Tests of the event queue (platform/sdl/sdl_events.cpp) and the message boxes
// (platform/sdl/sdl_message_box.cpp), headless.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class PlatformEvents : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platformOpenHeadlessGL(16, 16));
        PlatformEvent drained;
        while (platformPollEvent(&drained)) {
        }
    }
    void TearDown() override { platformCloseHeadlessGL(); }
};

struct Box {
    std::string text, caption;
    MessageIcon icon;
    bool question;
};
std::vector<Box> boxes;

bool answerYes(const char* text, const char* caption, MessageIcon icon, bool question)
{
    boxes.push_back({text, caption, icon, question});
    return true;
}
} // namespace

TEST_F(PlatformEvents, EventsComeBackInOrderWithVirtualKeyCodes)
{
    const PlatformEvent sent[] = {
        {PlatformEventType::keyDown, keyEscape}, {PlatformEventType::keyDown, keySpace},
        {PlatformEventType::keyDown, keyReturn}, {PlatformEventType::keyDown, keyF1},
        {PlatformEventType::keyUp, keyF3},       {PlatformEventType::keyDown, 'A'},
        {PlatformEventType::keyDown, 'Z'},       {PlatformEventType::keyUp, '7'},
        {PlatformEventType::minimised, 0},       {PlatformEventType::restored, 0},
        {PlatformEventType::closeRequested, 0},
    };
    for (const PlatformEvent& event : sent)
        ASSERT_TRUE(platformPushEvent(event));
    for (const PlatformEvent& expected : sent) {
        PlatformEvent got{PlatformEventType::other, -1};
        // The system may put its own events in between; skip those.
        do {
            ASSERT_TRUE(platformPollEvent(&got));
        } while (got.type == PlatformEventType::other);
        EXPECT_EQ(got.type, expected.type);
        EXPECT_EQ(got.key, expected.key);
    }
}

TEST_F(PlatformEvents, EmptyQueueTakesNothing)
{
    PlatformEvent event;
    EXPECT_FALSE(platformPollEvent(&event));
}

TEST(PlatformMessageBox, HeadlessQuestionsAnswerNo)
{
    ASSERT_TRUE(platformStartVideo());
    if (!platformHeadless())
        GTEST_SKIP() << "a real display: boxes would wait for a click";
    EXPECT_FALSE(platformAskYesNo("fullscreen mode?", "caption", MessageIcon::question));
    EXPECT_EQ(platformAskQuestion("fullscreen mode?", "caption", MessageIcon::question),
              QuestionAnswer::unasked);
    platformShowNotice("notice", "caption", MessageIcon::information); // must not block
}

TEST(PlatformMessageBox, HookTakesTheBoxesAndAnswers)
{
    boxes.clear();
    platformSetMessageBoxHook(answerYes);
    EXPECT_TRUE(platformAskYesNo("q?", "Q", MessageIcon::exclamation));
    platformShowNotice("n", "N", MessageIcon::error);
    platformSetMessageBoxHook(nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "q?");
    EXPECT_TRUE(boxes[0].question);
    EXPECT_EQ(boxes[1].caption, "N");
    EXPECT_EQ(boxes[1].icon, MessageIcon::error);
    EXPECT_FALSE(boxes[1].question);
}
