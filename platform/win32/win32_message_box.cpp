// win32_message_box.cpp: the question and notice boxes; headless a question answers No and
// a notice shows nothing. Tests may take the boxes instead. Depends on user32 (MessageBoxA).
#include "platform/platform.h"

#include <windows.h>

namespace {
MessageBoxHook messageBoxHook = nullptr; // tests: receives the boxes instead of the screen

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
}

void platformSetMessageBoxHook(MessageBoxHook hook)
{
    messageBoxHook = hook;
}

bool platformAskYesNo(const char* text, const char* caption, MessageIcon icon)
{
    if (messageBoxHook)
        return messageBoxHook(text, caption, icon, true);
    if (platformHeadless())
        return false;
    return MessageBoxA(nullptr, text, caption, MB_YESNO | iconFlag(icon)) == IDYES;
}

void platformShowNotice(const char* text, const char* caption, MessageIcon icon)
{
    if (messageBoxHook) {
        messageBoxHook(text, caption, icon, false);
        return;
    }
    if (!platformHeadless())
        MessageBoxA(nullptr, text, caption, MB_OK | iconFlag(icon));
}
