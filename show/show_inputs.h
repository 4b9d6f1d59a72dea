// show_inputs.h: what the show reads but does not own. The program around it (app/) fills
// these in; the show itself includes nothing of app/, and the build does not let it.
#pragma once
#include <cstdint>

namespace kelpplay {
struct Module;
}

extern int32_t screenWidth; // the size the show draws for, in pixels
extern int32_t screenHeight;
extern uint8_t texturesEnabled; // textured, filled drawing when set; wireframe when clear
extern kelpplay::Module* song;  // the song the show starts and follows on its player (show_music.h);
                                // null plays nothing

// Reads the frame clock: moves it to now and gives the seconds since its zero point. False
// while there is no clock; the show's time then stands still.
using FrameClock = bool (*)(float* seconds);
extern FrameClock frameClock;
