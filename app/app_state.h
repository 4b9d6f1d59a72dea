// app_state.h: the process-wide state of the application shell (entry, main loop, hotkeys).
#pragma once
#include <cstdint>

#include "show/show_inputs.h" // texturesEnabled and song, which the shell hands to the show

extern int32_t keyState[256];  // 1 while a key (Windows virtual-key code) is down
extern int32_t windowActive;   // frames run only while set; cleared while minimised
extern uint8_t fullscreenMode; // full-screen window and display mode
extern uint8_t quitRequested;  // ends the main loop

// The window title, also the caption of the start-up question.
constexpr const char* windowCaption = "Kelpfinder - Corsairs of Grey Harbor";
