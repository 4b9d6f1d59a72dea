// command_line.h: the program's options: --help, --version, --windowed, --fullscreen, and
// the offline capture (--capture OUT, --fps N, --size WxH, --seconds S, --force).
#pragma once
#include "app/capture_options.h"

#include <string>

enum class CommandAction { run, capture, help, version, error };
enum class WindowChoice { ask, windowed, fullscreen };

struct CommandLine {
    CommandAction action = CommandAction::run;
    WindowChoice window = WindowChoice::ask; // ask: the start-up question decides
    bool capturing = false;                  // --capture was given, even with an empty name
    CaptureOptions capture;                  // for CommandAction::capture
    std::string error;                       // one line, for CommandAction::error
};

// Parses the options; --fps, --size, --seconds, --frames and --force need --capture. Only the form of
// the values is checked here; their bounds and the output are checkCaptureOptions' work.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage text, starting with the program's name.
std::string usageText(const char* programName);
std::string versionText();
