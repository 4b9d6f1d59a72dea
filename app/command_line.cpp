// command_line.cpp: parses the options in the usual GNU style; the first bad option ends
// the parse with a one-line error.
// Depends on: nothing.
#include "app/command_line.h"

#include <cstring>

namespace {
constexpr const char* programVersion = "1.0.0"; // as the build's project version

struct Option {
    const char* name;
    void (*apply)(CommandLine& line);
};

constexpr Option options[] = {
    {"--help", [](CommandLine& line) { line.action = CommandAction::help; }},
    {"-h", [](CommandLine& line) { line.action = CommandAction::help; }},
    {"--version", [](CommandLine& line) { line.action = CommandAction::version; }},
    {"--windowed", [](CommandLine& line) { line.window = WindowChoice::windowed; }},
    {"--fullscreen", [](CommandLine& line) { line.window = WindowChoice::fullscreen; }},
};

const Option* findOption(const char* argument)
{
    for (const Option& option : options)
        if (std::strcmp(option.name, argument) == 0)
            return &option;
    return nullptr;
}
}

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    WindowChoice chosen = WindowChoice::ask;
    for (int i = 1; i < argc; ++i) {
        const Option* option = findOption(argv[i]);
        if (!option) {
            line.action = CommandAction::error;
            line.error = argv[i][0] == '-' ? std::string("unknown option '") + argv[i] + "'"
                                           : std::string("unexpected argument '") + argv[i] + "'";
            return line;
        }
        option->apply(line);
        if (chosen != WindowChoice::ask && line.window != chosen) {
            line.action = CommandAction::error;
            line.error = "--windowed and --fullscreen cannot be used together";
            return line;
        }
        chosen = line.window;
    }
    return line;
}

std::string usageText(const char* programName)
{
    return std::string("Usage: ") + programName + " [OPTION]...\n"
           "Plays the Kelpfinder show in a window or full-screen.\n"
           "\n"
           "  --windowed     open an 800 x 500 window without asking\n"
           "  --fullscreen   run full-screen at the desktop resolution without asking\n"
           "  -h, --help     show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Keys: ESC quits, SPACE toggles full-screen, F1 debug panel, F2 wireframe,\n"
           "F3 scanlines, RETURN resets the frame statistics.\n";
}

std::string versionText()
{
    return std::string("kelpfinder ") + programVersion + "\n";
}
