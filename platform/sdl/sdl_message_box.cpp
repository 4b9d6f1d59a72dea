// sdl_message_box.cpp: message boxes on the screen through SDL2.
#include "platform/message_box_backend.h"

#include <SDL.h>

namespace {
// SDL has no question icon: a question shows the information icon.
Uint32 flagsFor(MessageIcon icon)
{
    if (icon == MessageIcon::error)
        return SDL_MESSAGEBOX_ERROR;
    return icon == MessageIcon::exclamation ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
}
} // namespace

QuestionAnswer showYesNoBox(const char* text, const char* caption, MessageIcon icon)
{
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    const SDL_MessageBoxData box{flagsFor(icon), nullptr, caption, text, 2, buttons, nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return QuestionAnswer::unasked;
    return pressed == 1 ? QuestionAnswer::yes : QuestionAnswer::no;
}

void showNoticeBox(const char* text, const char* caption, MessageIcon icon)
{
    SDL_ShowSimpleMessageBox(flagsFor(icon), caption, text, nullptr);
}
