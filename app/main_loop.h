// main_loop.h: the message pump, the key table and the hotkeys.
#pragma once
#include "platform/platform.h"

// Records one event: keys in keyState, minimise and restore in windowActive, a close
// request in quitRequested.
void handleEvent(const PlatformEvent& event);

// Takes one waiting event and records it; false when the queue is empty.
bool takeEvent(PlatformEvent* event);
// Runs a frame (while the window is not minimised), presents it unless the show ends, and
// handles the hotkeys. False when a full-screen toggle could not make the window again.
bool runFrameStep();

// One pass of the loop: takes one event if one is waiting; otherwise runs a frame (while
// the window is not minimised), presents it unless the show ends, and handles the
// hotkeys. False when a full-screen toggle could not make the window again.
bool runMainLoopPass();

// Passes until quitRequested; false as runMainLoopPass.
bool runMainLoop();

// One animation frame of a browser, which calls it: the waiting events up to the first
// key-down, then the frame step. False as runFrameStep.
bool runBrowserFrame();
