// video_backend.h: what the common headless GL (platform/headless_gl.cpp) needs from each
// backend's video system.
#pragma once
#include "platform/platform.h"

// Starts the video system for drawing that is never shown (SDL: the offscreen driver, unless
// the video system already runs); false when it cannot.
bool startOffscreenVideo();
