// capture_progress.cpp: a window of progress samples and the speed across it.
#include "app/capture_progress.h"

void noteProgress(CaptureProgress* progress, double seconds, int64_t done)
{
    progress->samples.push_back({seconds, done});
    // The oldest sample kept is the last one at least recentSeconds old, so the window spans
    // the full span once that much time has passed.
    while (progress->samples.size() > 2 && progress->samples[1].seconds <= seconds - recentSeconds)
        progress->samples.pop_front();
}

double recentFramesPerSecond(const CaptureProgress& progress)
{
    const CaptureProgress::Sample& first = progress.samples.front();
    const CaptureProgress::Sample& last = progress.samples.back();
    const double span = last.seconds - first.seconds;
    return span > 0 ? static_cast<double>(last.done - first.done) / span : 0.0;
}

double secondsLeft(const CaptureProgress& progress, int64_t total)
{
    const double speed = recentFramesPerSecond(progress);
    const int64_t left = total - progress.samples.back().done;
    return speed > 0 && left > 0 ? static_cast<double>(left) / speed : 0.0;
}
