// web_message_box.cpp: message boxes as lines on the page's console, errors as errors. A
// page cannot wait for an answer, so the one question that can come up (full screen refused:
// "use windowed mode instead?") is answered Yes, which keeps the show running.
#include "platform/message_box_backend.h"

#include <emscripten/emscripten.h>

namespace {
// clang-format off
EM_JS(void, printBoxOnConsole, (const char* text, const char* caption, int error, const char* answer), {
    const line = UTF8ToString(caption) + ': ' + UTF8ToString(text) + UTF8ToString(answer);
    if (error)
        console.error(line);
    else
        console.log(line);
});
// clang-format on

int isError(MessageIcon icon)
{
    return icon == MessageIcon::error || icon == MessageIcon::exclamation;
}
} // namespace

QuestionAnswer showYesNoBox(const char* text, const char* caption, MessageIcon icon)
{
    printBoxOnConsole(text, caption, isError(icon), " (answered Yes)");
    return QuestionAnswer::yes;
}

void showNoticeBox(const char* text, const char* caption, MessageIcon icon)
{
    printBoxOnConsole(text, caption, isError(icon), "");
}
