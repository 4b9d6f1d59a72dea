// command_line.h: the program's options (--help, --version, --windowed, --fullscreen).
// Depends on: nothing.
#pragma once
#include <string>

enum class CommandAction { run, help, version, error };
enum class WindowChoice { ask, windowed, fullscreen };

struct CommandLine {
    CommandAction action = CommandAction::run;
    WindowChoice window = WindowChoice::ask; // ask: the start-up question decides
    std::string error;                       // one line, for CommandAction::error
};

CommandLine parseCommandLine(int argc, const char* const* argv);
// The usage text, starting with the program's name.
std::string usageText(const char* programName);
std::string versionText();
