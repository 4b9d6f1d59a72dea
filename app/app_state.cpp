// app_state.cpp: the shell's globals with their start values.
#include "app/app_state.h"

int32_t keyState[256] = {};
int32_t windowActive = 1;
uint8_t fullscreenMode = 0;
uint8_t quitRequested = 0;
