// message_box_backend.h: what each backend shows on the screen for a message box; the
// common part (platform/message_box.cpp) decides whether a box is shown at all.
#pragma once
#include "platform/platform.h"

// A Yes/No question on the screen; unasked when the box cannot be shown.
QuestionAnswer showYesNoBox(const char* text, const char* caption, MessageIcon icon);
// A notice with one OK button on the screen.
void showNoticeBox(const char* text, const char* caption, MessageIcon icon);
