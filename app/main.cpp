// main.cpp: the program's entry: options, the display check, then the show.
#include "app/capture.h"
#include "app/command_line.h"
#include "app/heap_tuning.h"
#include "app/program.h"
#include "music/player.h"
#include "platform/platform.h"
#include "show/show_music.h"

#include <cstdio>

// On Windows the entry is WinMain (platform/win32/win32_entry.cpp), which calls this.
#ifdef _WIN32
int programMain(int argc, char** argv)
#else
int main(int argc, char** argv)
#endif
{
    keepFreedHeapForFrames();
    showPlayer().memory = {platformAllocZeroed, platformFree};
    const CommandLine line = parseCommandLine(argc, argv);
    switch (line.action) {
    case CommandAction::help:
        std::fputs(usageText(argv[0]).c_str(), stdout);
        return 0;
    case CommandAction::version:
        std::fputs(versionText().c_str(), stdout);
        return 0;
    case CommandAction::error:
        std::fprintf(stderr, "%s: %s\n%s", argv[0], line.error.c_str(), usageText(argv[0]).c_str());
        return 2;
    case CommandAction::capture: {
        const std::string problem = checkCaptureOptions(line.capture);
        if (!problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[0], problem.c_str());
            return 2;
        }
        return runCapture(line.capture);
    }
    case CommandAction::run:
        break;
    }
    if (!platformStartVideo()) {
        std::fprintf(stderr, "%s: no display to open a window on; render offline with --capture FILE\n",
                     argv[0]);
        return 1;
    }
    const int exitCode = runProgram(line.window);
    platformStopVideo();
    return exitCode;
}
