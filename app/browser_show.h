// browser_show.h: the show in a browser page, which has no loop of its own to run: the
// page calls these (through platform/web/web_entry.cpp).
#pragma once
#include <cstdint>

// The start screen has been answered (Yes: full screen): the window and the song, the
// player fed by pumping. False when the window could not be made.
bool startBrowserShow(bool fullscreen);
// One animation frame (runBrowserFrame), and once a second the console line
// "music order O row R ms T scene NAME" of the music being heard. False as runBrowserFrame.
bool runBrowserShowFrame();
// The sound card's callback has taken its frames: refill what it has played.
void pumpBrowserAudio();
// The still picture: silent, on the virtual clock, the show run from the start to the frame
// at seconds of a capture at fps (drawing only that one), as the capture draws it; then one
// console line. False when the window could not be made, or (said on the console) when
// seconds is not 0 to longestSongSeconds or fps not 1 to maxCaptureFps.
bool drawBrowserStill(double seconds, int32_t fps);
