// web_events.cpp: the page's keyboard as the show's events, keys as Windows virtual-key
// codes (a browser's keyCode is that code). A page cannot be closed by the show: ESC leaves
// full screen as SPACE does, and when the browser leaves it on its own (its ESC), the show
// is told with a SPACE press so that its window follows.
#include "platform/platform.h"
#include "platform/web/web_window.h"

#include <emscripten/html5.h>

#include <deque>

namespace {
std::deque<PlatformEvent> queue; // filled by the page's callbacks, emptied by the main loop
bool listening = false;

bool isShowKey(int32_t code)
{
    constexpr int32_t namedKeys[] = {0x08, 0x09, keyReturn, keySpace, 0x21, 0x22, 0x23,
                                     0x24, 0x25, 0x26,      0x27,     0x28, 0x2D, 0x2E};
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || (code >= keyF1 && code < keyF1 + 12))
        return true;
    for (int32_t key : namedKeys)
        if (key == code)
            return true;
    return false;
}

void pushPress(int32_t key)
{
    queue.push_back({PlatformEventType::keyDown, key});
    queue.push_back({PlatformEventType::keyUp, key});
}

// True when the browser should not act on the key as well (scrolling, help, find).
EM_BOOL keyChanged(int eventType, const EmscriptenKeyboardEvent* key, void*)
{
    int32_t code = static_cast<int32_t>(key->keyCode);
    if (key->altKey || key->ctrlKey || key->metaKey)
        return false;
    if (code == keyEscape) {
        if (eventType == EMSCRIPTEN_EVENT_KEYDOWN && webWindowFullscreen())
            pushPress(keySpace);
        return false;
    }
    if (!isShowKey(code))
        return false;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    queue.push_back({down ? PlatformEventType::keyDown : PlatformEventType::keyUp, code});
    return true;
}

EM_BOOL fullscreenChanged(int, const EmscriptenFullscreenChangeEvent* change, void*)
{
    if (!change->isFullscreen && webWindowFullscreen())
        pushPress(keySpace);
    return false;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* visibility, void*)
{
    queue.push_back({visibility->hidden ? PlatformEventType::minimised : PlatformEventType::restored, 0});
    return false;
}
} // namespace

void listenToPageEvents()
{
    if (listening)
        return;
    listening = true;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(document, nullptr, true, keyChanged);
    emscripten_set_keyup_callback(document, nullptr, true, keyChanged);
    emscripten_set_fullscreenchange_callback(document, nullptr, true, fullscreenChanged);
    emscripten_set_visibilitychange_callback(nullptr, true, visibilityChanged);
}

bool platformPollEvent(PlatformEvent* event)
{
    if (queue.empty())
        return false;
    *event = queue.front();
    queue.pop_front();
    return true;
}

bool platformPushEvent(const PlatformEvent& event)
{
    queue.push_back(event);
    return true;
}
