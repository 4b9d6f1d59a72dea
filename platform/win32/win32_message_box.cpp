// win32_message_box.cpp: message boxes on the screen.
#include "platform/message_box_backend.h"

#include <windows.h>

namespace {
UINT iconFlag(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::question:
        return MB_ICONQUESTION;
    case MessageIcon::exclamation:
        return MB_ICONEXCLAMATION;
    case MessageIcon::error:
        return MB_ICONERROR;
    case MessageIcon::information:
        break;
    }
    return MB_ICONINFORMATION;
}
} // namespace

QuestionAnswer showYesNoBox(const char* text, const char* caption, MessageIcon icon)
{
    switch (MessageBoxA(nullptr, text, caption, MB_YESNO | iconFlag(icon))) {
    case 0:
        return QuestionAnswer::unasked;
    case IDYES:
        return QuestionAnswer::yes;
    default:
        return QuestionAnswer::no;
    }
}

void showNoticeBox(const char* text, const char* caption, MessageIcon icon)
{
    MessageBoxA(nullptr, text, caption, MB_OK | iconFlag(icon));
}
