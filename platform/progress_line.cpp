// progress_line.cpp: a paced, rewritten line on stderr.
#include "platform/progress_line.h"

#include <cstdarg>
#include <cstdio>

double progressSeconds(const ProgressLine& line)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - line.started).count();
}

bool progressLineDue(ProgressLine* line, double seconds)
{
    if (seconds < line->quietSeconds || seconds - line->shownAt < progressLineSeconds)
        return false;
    line->shownAt = seconds;
    return true;
}

void rewriteProgressLine(ProgressLine* line, const char* format, ...)
{
    std::fputc('\r', stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    line->shown = true;
}

void endProgressLine(ProgressLine* line)
{
    if (line->shown)
        std::fputc('\n', stderr);
    line->shown = false;
}
