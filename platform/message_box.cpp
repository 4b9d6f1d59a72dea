// message_box.cpp: the question and notice boxes; headless or without a display a question
// answers No and a notice shows nothing. Tests may take the boxes instead.
#include "platform/message_box_backend.h"

namespace {
MessageBoxHook messageBoxHook = nullptr; // tests: receives the boxes instead of the screen
}

void platformSetMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook = hook;
}

QuestionAnswer platformAskQuestion(const char* text, const char* caption, MessageIcon icon)
{
    if (messageBoxHook)
        return messageBoxHook(text, caption, icon, true) ? QuestionAnswer::yes : QuestionAnswer::no;
    if (platformHeadless())
        return QuestionAnswer::unasked;
    return showYesNoBox(text, caption, icon);
}

bool platformAskYesNo(const char* text, const char* caption, MessageIcon icon)
{
    return platformAskQuestion(text, caption, icon) == QuestionAnswer::yes;
}

void platformShowNotice(const char* text, const char* caption, MessageIcon icon)
{
    if (messageBoxHook)
        messageBoxHook(text, caption, icon, false);
    else if (!platformHeadless())
        showNoticeBox(text, caption, icon);
}
