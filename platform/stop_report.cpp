// stop_report.cpp: the stopped job's last line and exit code.
#include "platform/stop_report.h"

#include "platform/platform.h"

#include <cstdio>

int stopExitCode(int signal)
{
    return signal ? 128 + signal : 0;
}

int reportStoppedBeforeAnything(const char* program, int signal, const char* before)
{
    std::fprintf(stderr, "%s: stopped by %s before %s; nothing was written\n", program,
                 platformSignalName(signal), before);
    return stopExitCode(signal);
}
