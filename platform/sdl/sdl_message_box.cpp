// sdl_message_box.cpp: the question and notice boxes; headless or without a display a
// question answers No and a notice shows nothing. Tests may take the boxes instead.
// Depends on SDL2 message boxes.
#include "platform/platform.h"

#include <SDL.h>

namespace {
MessageBoxHook messageBoxHook = nullptr; // tests: receives the boxes instead of the screen

Uint32 flagsFor(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::error:
        return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::exclamation:
        return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::question:
    case MessageIcon::information:
        break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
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
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box{flagsFor(icon), nullptr, caption, text, 2, buttons, nullptr};
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

void platformShowNotice(const char* text, const char* caption, MessageIcon icon)
{
    if (messageBoxHook) {
        messageBoxHook(text, caption, icon, false);
        return;
    }
    if (!platformHeadless())
        SDL_ShowSimpleMessageBox(flagsFor(icon), caption, text, nullptr);
}
