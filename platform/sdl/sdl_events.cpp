// sdl_events.cpp: SDL events as the show's events, keys as Windows virtual-key codes,
// and the way back for tests that inject events.
#include "platform/platform.h"

#include <SDL.h>

namespace {
struct KeyName {
    SDL_Keycode sdl;
    int32_t virtualKey;
};

// Keys other than letters, digits and function keys.
constexpr KeyName namedKeys[] = {
    {SDLK_BACKSPACE, 0x08},   {SDLK_TAB, 0x09},       {SDLK_RETURN, keyReturn}, {SDLK_KP_ENTER, keyReturn},
    {SDLK_ESCAPE, keyEscape}, {SDLK_SPACE, keySpace}, {SDLK_PAGEUP, 0x21},      {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},         {SDLK_HOME, 0x24},      {SDLK_LEFT, 0x25},        {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},       {SDLK_DOWN, 0x28},      {SDLK_INSERT, 0x2D},      {SDLK_DELETE, 0x2E},
};

int32_t virtualKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return keyF1 + (key - SDLK_F1);
    for (const KeyName& name : namedKeys)
        if (name.sdl == key)
            return name.virtualKey;
    return 0;
}

SDL_Keycode sdlKeyOf(int32_t virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return SDLK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return SDLK_0 + (virtualKey - '0');
    if (virtualKey >= keyF1 && virtualKey < keyF1 + 12)
        return SDLK_F1 + (virtualKey - keyF1);
    for (const KeyName& name : namedKeys)
        if (name.virtualKey == virtualKey)
            return name.sdl;
    return SDLK_UNKNOWN;
}

// Keys held with Alt are system keys, which the show does not record; Alt+F4 closes.
PlatformEvent keyEvent(const SDL_KeyboardEvent& key)
{
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    const int32_t virtualKey = virtualKeyOf(key.keysym.sym);
    if (altHeld && virtualKey == keyF4 && key.type == SDL_KEYDOWN)
        return {PlatformEventType::closeRequested, 0};
    if (altHeld || virtualKey == 0)
        return {PlatformEventType::other, 0};
    return {key.type == SDL_KEYDOWN ? PlatformEventType::keyDown : PlatformEventType::keyUp, virtualKey};
}

PlatformEvent windowEvent(const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        return {PlatformEventType::minimised, 0};
    case SDL_WINDOWEVENT_RESTORED:
        return {PlatformEventType::restored, 0};
    case SDL_WINDOWEVENT_CLOSE:
        return {PlatformEventType::closeRequested, 0};
    default:
        return {PlatformEventType::other, 0};
    }
}

Uint32 focusedWindowId()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    return window ? SDL_GetWindowID(window) : 0;
}
} // namespace

bool platformPollEvent(PlatformEvent* event)
{
    SDL_Event sdl;
    if (!SDL_PollEvent(&sdl))
        return false;
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        *event = keyEvent(sdl.key);
        break;
    case SDL_WINDOWEVENT:
        *event = windowEvent(sdl.window);
        break;
    case SDL_QUIT:
        *event = {PlatformEventType::closeRequested, 0};
        break;
    default:
        *event = {PlatformEventType::other, 0};
        break;
    }
    return true;
}

bool platformPushEvent(const PlatformEvent& event)
{
    SDL_Event sdl{};
    switch (event.type) {
    case PlatformEventType::keyDown:
    case PlatformEventType::keyUp:
        sdl.type = event.type == PlatformEventType::keyDown ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.key.windowID = focusedWindowId();
        sdl.key.state = event.type == PlatformEventType::keyDown ? SDL_PRESSED : SDL_RELEASED;
        sdl.key.keysym.sym = sdlKeyOf(event.key);
        sdl.key.keysym.scancode = SDL_GetScancodeFromKey(sdl.key.keysym.sym);
        break;
    case PlatformEventType::closeRequested:
        sdl.type = SDL_QUIT;
        break;
    case PlatformEventType::minimised:
    case PlatformEventType::restored:
        sdl.type = SDL_WINDOWEVENT;
        sdl.window.windowID = focusedWindowId();
        sdl.window.event =
            event.type == PlatformEventType::minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
        break;
    case PlatformEventType::other:
        sdl.type = SDL_USEREVENT;
        break;
    }
    return SDL_PushEvent(&sdl) == 1;
}
