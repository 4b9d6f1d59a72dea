// command_line.cpp: parses the options in the usual GNU style (a value follows its option
// as the next argument or after '='); the first bad option ends the parse with a
// one-line error.
#include "app/command_line.h"

#include "app/video_formats.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* programVersion = KELP_VERSION; // the project version in CMakeLists.txt

// Applies one option; an error text, or empty when the option was taken.
using ApplyOption = std::string (*)(CommandLine& line, const char* value);

struct Option {
    const char* name;
    bool takesValue;
    ApplyOption apply;
};

bool parseWhole(const char* text, long long* number)
{
    char* end = nullptr;
    errno = 0;
    *number = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && errno == 0;
}

// Whole numbers are clamped into int32 range; checkCaptureOptions then refuses them.
int32_t clampToInt32(long long number)
{
    return number > INT32_MAX ? INT32_MAX : number < INT32_MIN ? INT32_MIN : static_cast<int32_t>(number);
}

std::string applyFps(CommandLine& line, const char* value)
{
    long long fps = 0;
    if (!parseWhole(value, &fps))
        return std::string("--fps needs a whole number, not '") + value + "'";
    line.capture.fps = clampToInt32(fps);
    return "";
}

std::string applySize(CommandLine& line, const char* value)
{
    const char* x = std::strpbrk(value, "xX");
    long long width = 0, height = 0;
    std::string first = x ? std::string(value, x) : "";
    if (!x || !parseWhole(first.c_str(), &width) || !parseWhole(x + 1, &height))
        return std::string("--size needs WIDTHxHEIGHT, not '") + value + "'";
    line.capture.width = clampToInt32(width);
    line.capture.height = clampToInt32(height);
    return "";
}

std::string applySeconds(CommandLine& line, const char* value)
{
    char* end = nullptr;
    double seconds = std::strtod(value, &end);
    if (end == value || *end != '\0' || !std::isfinite(seconds) || seconds <= 0)
        return std::string("--seconds needs a number above 0, not '") + value + "'";
    line.capture.seconds = seconds;
    return "";
}

// FIRST:LAST, FIRST: (to the end) or K/N.
std::string applyFrames(CommandLine& line, const char* value)
{
    const std::string text = value;
    const std::string problem = std::string("--frames needs FIRST:LAST, FIRST: or K/N, not '") + value + "'";
    const size_t colon = text.find(':'), slash = text.find('/');
    if ((colon == std::string::npos) == (slash == std::string::npos))
        return problem;
    const size_t split = colon != std::string::npos ? colon : slash;
    long long left = 0, right = -1;
    const std::string after = text.substr(split + 1);
    if (!parseWhole(text.substr(0, split).c_str(), &left) ||
        (!(colon != std::string::npos && after.empty()) && (!parseWhole(after.c_str(), &right) || right < 0)))
        return problem;
    if (colon != std::string::npos) {
        line.capture.firstFrame = left;
        line.capture.lastFrame = right;
    } else {
        line.capture.segment = clampToInt32(left);
        line.capture.segmentCount = clampToInt32(right < 0 ? 0 : right);
        if (line.capture.segmentCount == 0)
            return problem;
    }
    return "";
}

// An option without a value that sets one field of the command line.
template <auto field, auto value> std::string setField(CommandLine& line, const char*)
{
    line.*field = value;
    return "";
}

std::string applyCapture(CommandLine& line, const char* value)
{
    line.capturing = true;
    line.capture.output = value;
    return "";
}

std::string applyForce(CommandLine& line, const char*)
{
    line.capture.force = true;
    return "";
}

constexpr Option options[] = {
    {"--help", false, setField<&CommandLine::action, CommandAction::help>},
    {"-h", false, setField<&CommandLine::action, CommandAction::help>},
    {"--version", false, setField<&CommandLine::action, CommandAction::version>},
    {"--windowed", false, setField<&CommandLine::window, WindowChoice::windowed>},
    {"--fullscreen", false, setField<&CommandLine::window, WindowChoice::fullscreen>},
    {"--capture", true, applyCapture},
    {"--force", false, applyForce},
    {"--fps", true, applyFps},
    {"--size", true, applySize},
    {"--seconds", true, applySeconds},
    {"--frames", true, applyFrames},
};

// The option named by argument (either "--name" or "--name=value"); value points at the
// text after '=' when there is one.
const Option* findOption(const char* argument, const char** value)
{
    const char* equals = std::strchr(argument, '=');
    size_t length = equals ? static_cast<size_t>(equals - argument) : std::strlen(argument);
    for (const Option& option : options)
        if (std::strlen(option.name) == length && std::strncmp(option.name, argument, length) == 0) {
            *value = equals ? equals + 1 : nullptr;
            return &option;
        }
    return nullptr;
}

CommandLine failure(std::string error)
{
    CommandLine line;
    line.action = CommandAction::error;
    line.error = std::move(error);
    return line;
}

// Checks the combination once every option is read.
CommandLine finish(CommandLine line, bool captureValues)
{
    if ((captureValues || line.capture.force) && !line.capturing)
        return failure("--fps, --size, --seconds, --frames and --force only go with --capture");
    if (line.capturing && line.window != WindowChoice::ask)
        return failure("--capture draws offscreen; it does not go with --windowed or --fullscreen");
    if (line.capturing && line.action == CommandAction::run)
        line.action = CommandAction::capture;
    return line;
}

// One line per video format, under --capture: ".mp4   H.264, even width and height".
std::string videoFormatLines()
{
    std::string lines;
    for (const VideoFormat& format : videoFormats())
        lines += std::string(22, ' ') + "." + format.extension +
                 std::string(6 - std::strlen(format.extension), ' ') + format.pictureCodecName +
                 (format.evenSize ? ", even width and height" : "") + "\n";
    return lines;
}
} // namespace

CommandLine parseCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    WindowChoice chosen = WindowChoice::ask;
    bool captureValues = false;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        const Option* option = findOption(argv[i], &value);
        if (!option)
            return failure(argv[i][0] == '-' ? std::string("unknown option '") + argv[i] + "'"
                                             : std::string("unexpected argument '") + argv[i] + "'");
        if (option->takesValue && !value) {
            if (i + 1 >= argc)
                return failure(std::string(option->name) + " needs a value");
            value = argv[++i];
        } else if (!option->takesValue && value) {
            return failure(std::string(option->name) + " takes no value");
        }
        std::string error = option->apply(line, value);
        if (!error.empty())
            return failure(error);
        captureValues = captureValues || (option->takesValue && std::strcmp(option->name, "--capture") != 0);
        if (chosen != WindowChoice::ask && line.window != chosen)
            return failure("--windowed and --fullscreen cannot be used together");
        chosen = line.window;
    }
    return finish(line, captureValues);
}

std::string usageText(const char* programName)
{
    const std::string maxSize = std::to_string(maxCaptureWidth) + "x" + std::to_string(maxCaptureHeight);
    return std::string("Usage: ") + programName +
           " [OPTION]...\n"
           "Plays the Kelpfinder show in a window or full-screen, or renders it offline.\n"
           "\n"
           "  --windowed        open an 800 x 500 window without asking\n"
           "  --fullscreen      run full-screen at the desktop resolution without asking\n"
           "  --capture OUT     render offline, without a screen or sound card, to a video\n"
           "                    (needs ffmpeg) or, for a name without an extension, to a\n"
           "                    folder of frame_NNNNNN.png files and audio.wav; videos:\n" +
           videoFormatLines() + "  --fps N           capture frames per second, 1 to " +
           std::to_string(maxCaptureFps) +
           " (default 60)\n"
           "  --size WxH        capture frame size (default 1920x1080, at most " +
           maxSize +
           ")\n"
           "  --seconds S       capture length, at most " +
           std::to_string(static_cast<int>(maxCaptureSeconds)) +
           " (default: one full pass\n"
           "                    of the show)\n"
           "  --frames A:B      capture only frames A to B (from 0; 'A:' to the end), the same\n"
           "                    pixels as the whole capture and the sound of those frames;\n"
           "  --frames K/N      or the K-th of N equal parts\n"
           "  --force           replace an existing video, or the frames already in the folder\n"
           "  -h, --help        show this help and exit\n"
           "  --version         show the version and exit\n"
           "\n"
           "A capture stopped by Ctrl+C, SIGTERM or SIGHUP keeps what it has made, complete;\n"
           "a second signal ends it at once and leaves no partial file.\n"
           "\n"
           "Keys: ESC quits, SPACE toggles full-screen, F1 debug panel, F2 wireframe,\n"
           "F3 scanlines, RETURN resets the frame statistics.\n";
}

std::string versionText()
{
    return std::string("kelpfinder ") + programVersion + "\n";
}
