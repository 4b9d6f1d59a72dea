// progress_line.h: the line on stderr that a long job (a capture, a render) rewrites in place
// as it goes. It is paced so that writing it costs nothing next to the work, and a job that
// ends quickly can stay silent.
#pragma once
#include <chrono>

// How often the line may change.
constexpr double progressLineSeconds = 0.25;

struct ProgressLine {
    double quietSeconds = 0; // nothing is shown before the job has run this long
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    double shownAt = 0; // seconds after the start when the line last changed
    bool shown = false; // anything has been written
};

// Seconds since the job started.
double progressSeconds(const ProgressLine& line);
// Whether the line is due for its next text at `seconds` after the start; if so, it counts
// as changed then.
bool progressLineDue(ProgressLine* line, double seconds);
// Writes the line's new text over the old one.
void rewriteProgressLine(ProgressLine* line, const char* format, ...);
// Ends the line, so that what follows starts on a line of its own; nothing if it was never shown.
void endProgressLine(ProgressLine* line);
