// debug_panel.h: the F1 panel: screen, frame-rate and music figures in a bordered box
// at the top-right.
#pragma once
#include <cstdint>

constexpr int32_t debugTextSize = 512;
extern const char debugFormat[]; // 13 lines of 17 cells while every value fits

// Formats the panel text from the current figures into text (debugTextSize bytes).
void formatDebugText(char* text);

void drawDebugPanelLayer();
