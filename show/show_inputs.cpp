// show_inputs.cpp: the show's inputs with their start values.
#include "show/show_inputs.h"

int32_t screenWidth = 0;
int32_t screenHeight = 0;
uint8_t texturesEnabled = 1;
kelpplay::Module* song = nullptr;
FrameClock frameClock = nullptr;
