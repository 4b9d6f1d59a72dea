// capture.h: renders the show offline, frame-exact and in sync with its sound, to a video
// (through ffmpeg) or to a folder of PNG frames plus a WAV.
#pragma once
#include "app/capture_options.h"

// Captures; the process exit code: 0 done, 1 failed (one line on stderr), 128 + the signal
// when a stop signal ended it early (what was captured by then is kept, complete).
int runCapture(const CaptureOptions& options);
