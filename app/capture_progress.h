// capture_progress.h: the speed and the time left shown while capturing. Both come from the
// last few seconds rather than the average since the start, since the scenes differ several
// times over in how fast they are drawn and stored.
#pragma once
#include <cstdint>
#include <deque>

// How far back the speed looks.
constexpr double recentSeconds = 10.0;

struct CaptureProgress {
    struct Sample {
        double seconds; // since the capture began
        int64_t done;   // frames by then
    };
    std::deque<Sample> samples{{0.0, 0}}; // the recent ones, oldest first
};

// Notes that done frames were captured by `seconds` after the start.
void noteProgress(CaptureProgress* progress, double seconds, int64_t done);
// Frames per second over the last recentSeconds (since the start, until that long has passed);
// 0 before any time has passed.
double recentFramesPerSecond(const CaptureProgress& progress);
// Seconds until total frames are done at the recent speed; 0 when the speed is not known yet.
double secondsLeft(const CaptureProgress& progress, int64_t total);
