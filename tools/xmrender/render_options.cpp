// render_options.cpp: xmrender's options as one table, each value checked as it is read.
#include "render_options.h"

#include "tools/options/tool_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr char usageText[] =
    "Usage: xmrender SONG.xm -o OUT [--seconds S] [--loops N] [--start ORDER[:ROW]] [--force]\n"
    "                [--rate HZ] [--float] [--gain DB] [--stereo PERCENT] [--interpolation I]\n"
    "                [--mute LIST] [--solo LIST] [--profile P]\n"
    "       xmrender SONG.xm --trace OUT.txt [--seconds S] [--loops N] [--start ORDER[:ROW]]\n"
    "                [--force] [--rate HZ] [--profile P]\n"
    "       xmrender SONG.xm --info [--rate HZ] [--profile P]\n"
    "Renders an XM module into a sound file.\n"
    "SONG.xm may be - for standard input; a pipe is read into memory first.\n"
    "  -o, --output FILE    the file to write, in the format its name ends with: .wav (16-bit\n"
    "                       stereo), .flac, .ogg (Ogg Vorbis) or .raw (16-bit little-endian\n"
    "                       stereo frames, no header); - writes a WAV to standard output\n"
    "  --float              a 32-bit float WAV, never clipped\n"
    "  --rate HZ            frames per second, 8000 to 192000 (default 44100)\n"
    "  --seconds S          length in seconds, above 0 and at most 1200 (default: until the\n"
    "                       song comes back to a row it has played, in the same state, at most\n"
    "                       20 minutes); without --loops the song plays on through its loops\n"
    "  --loops N            then play the song N more times from there, 0 to 100 (default 0)\n"
    "  --start ORDER[:ROW]  start where the song first plays this order and row (from 0)\n"
    "  --gain DB            master gain in decibels, -96 to 24 (default 0)\n"
    "  --stereo PERCENT     stereo separation, 0 (mono) to 100 (the default: as the song pans)\n"
    "  --interpolation I    nearest, linear (the default), cubic or sinc (8-tap windowed sinc)\n"
    "  --mute LIST          silence these channels, numbered from 1, such as 1,3-5\n"
    "  --solo LIST          hear only these channels\n"
    "  --force              replace OUT if it exists (never the song itself)\n"
    "  --profile P          ft2 (the default: as FastTracker 2 plays) or show (as the show does)\n"
    "  --trace FILE         instead of sound, a line per tick and playing channel (- for stdout):\n"
    "                       order row tick channel instrument sample frequency volume pan position\n"
    "  --info               print what the module holds and its length, and exit\n"
    "  --help               show this help\n"
    "  --version            show the version\n"
    "  --                   ends the options: what follows is a file name\n"
    "Ctrl+C, SIGTERM or SIGHUP stop the render with a complete, shorter OUT\n"
    "(exit code 128 + the signal); a second one ends it at once, leaving no file.\n";

constexpr int32_t lowestRate = 8000;
constexpr int32_t highestRate = 192000;
constexpr double lowestGainDb = -96;
constexpr double highestGainDb = 24; // the player's gain goes up to 16 times
constexpr int32_t mostLoops = 100;
constexpr int32_t mostChannels = 32;
constexpr int32_t highestOrder = 255;
constexpr int32_t highestRow = 255;
constexpr double longestSeconds = 1200;

constexpr char profileNeeds[] = "--profile needs ft2 or show";
constexpr char secondsNeeds[] = "--seconds needs a number of seconds above 0, at most 1200";
constexpr char rateNeeds[] = "--rate needs frames per second from 8000 to 192000";
constexpr char gainNeeds[] = "--gain needs decibels from -96 to 24";
constexpr char stereoNeeds[] = "--stereo needs a percentage from 0 to 100";
constexpr char interpolationNeeds[] = "--interpolation needs nearest, linear, cubic or sinc";
constexpr char loopsNeeds[] = "--loops needs a number of loops from 0 to 100";
constexpr char startNeeds[] = "--start needs ORDER or ORDER:ROW, counted from 0, such as 2 or 2:16";
constexpr char muteNeeds[] = "--mute needs channels from 1 to 32, such as 1,3-5";
constexpr char soloNeeds[] = "--solo needs channels from 1 to 32, such as 1,3-5";

struct Name {
    const char* text;
    int32_t value;
};
constexpr Name profileNames[] = {{"ft2", KP_PROFILE_FT2}, {"show", KP_PROFILE_SHOW}};
constexpr Name interpolationNames[] = {{"nearest", KP_INTERPOLATION_NEAREST},
                                       {"linear", KP_INTERPOLATION_LINEAR},
                                       {"cubic", KP_INTERPOLATION_CUBIC},
                                       {"sinc", KP_INTERPOLATION_SINC}};

template <size_t count> bool findName(const Name (&names)[count], const char* text, int32_t* value)
{
    for (const Name& name : names)
        if (std::strcmp(name.text, text) == 0) {
            *value = name.value;
            return true;
        }
    return false;
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "xmrender: %s\n%s", message.c_str(), usageText);
    return 2;
}

// A number that is all of text, within [lowest, highest].
bool parseNumber(const char* text, double lowest, double highest, double* number)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= lowest && value <= highest))
        return false;
    *number = value;
    return true;
}

bool parseWholeNumberIn(const char* text, int32_t lowest, int32_t highest, int32_t* number)
{
    int value = 0;
    if (!parseWholeNumber(text, &value) || value < lowest || value > highest)
        return false;
    *number = value;
    return true;
}

// "1,3-5": channels numbered from 1, as bits from bit 0.
bool parseChannelList(const char* text, uint32_t* channels)
{
    uint32_t bits = 0;
    for (const char* item = text; item;) {
        const char* comma = std::strchr(item, ',');
        const std::string part = comma ? std::string(item, comma) : std::string(item);
        const size_t dash = part.find('-');
        int32_t first = 0;
        int32_t last = 0;
        if (!parseWholeNumberIn(part.substr(0, dash).c_str(), 1, mostChannels, &first))
            return false;
        last = first;
        if (dash != std::string::npos &&
            !parseWholeNumberIn(part.substr(dash + 1).c_str(), first, mostChannels, &last))
            return false;
        for (int32_t channel = first; channel <= last; ++channel)
            bits |= uint32_t{1} << (channel - 1);
        item = comma ? comma + 1 : nullptr;
    }
    *channels |= bits;
    return true;
}

// ---------------------------------------------------------------------------------------
// The rows' actions
// ---------------------------------------------------------------------------------------
// An option without a value that sets one field.
template <auto field, auto value> std::string setField(RenderOptions& options, const char*)
{
    options.*field = value;
    return "";
}

// An option whose value is a file name.
template <auto field> std::string setFileName(RenderOptions& options, const char* name)
{
    options.*field = name;
    return "";
}

std::string applyProfile(RenderOptions& options, const char* name)
{
    return findName(profileNames, name, &options.profile) ? "" : profileNeeds;
}

std::string applyInterpolation(RenderOptions& options, const char* name)
{
    return findName(interpolationNames, name, &options.interpolation) ? "" : interpolationNeeds;
}

std::string applySeconds(RenderOptions& options, const char* text)
{
    double seconds = 0;
    if (!parseNumber(text, 0, longestSeconds, &seconds) || !(seconds > 0))
        return secondsNeeds;
    options.seconds = seconds;
    return "";
}

std::string applyGain(RenderOptions& options, const char* text)
{
    return parseNumber(text, lowestGainDb, highestGainDb, &options.gainDb) ? "" : gainNeeds;
}

std::string applyRate(RenderOptions& options, const char* text)
{
    return parseWholeNumberIn(text, lowestRate, highestRate, &options.rate) ? "" : rateNeeds;
}

std::string applyStereo(RenderOptions& options, const char* text)
{
    return parseWholeNumberIn(text, 0, 100, &options.stereo) ? "" : stereoNeeds;
}

std::string applyLoops(RenderOptions& options, const char* text)
{
    return parseWholeNumberIn(text, 0, mostLoops, &options.loops) ? "" : loopsNeeds;
}

std::string applyStart(RenderOptions& options, const char* text)
{
    const char* colon = std::strchr(text, ':');
    const std::string order = colon ? std::string(text, colon) : std::string(text);
    options.startRow = 0;
    if (!parseWholeNumberIn(order.c_str(), 0, highestOrder, &options.startOrder) ||
        (colon && !parseWholeNumberIn(colon + 1, 0, highestRow, &options.startRow)))
        return startNeeds;
    return "";
}

std::string applyMute(RenderOptions& options, const char* text)
{
    return parseChannelList(text, &options.muted) ? "" : muteNeeds;
}

std::string applySolo(RenderOptions& options, const char* text)
{
    return parseChannelList(text, &options.soloed) ? "" : soloNeeds;
}

std::string takeSong(RenderOptions& options, const char* song)
{
    if (options.song)
        return "only one song can be given";
    options.song = song;
    return "";
}

constexpr ToolOption<RenderOptions> optionTable[] = {
    {"--help", nullptr, setField<&RenderOptions::request, Request::help>, true},
    {"-h", nullptr, setField<&RenderOptions::request, Request::help>, true},
    {"--version", nullptr, setField<&RenderOptions::request, Request::version>, true},
    {"--info", nullptr, setField<&RenderOptions::info, true>},
    {"--force", nullptr, setField<&RenderOptions::force, true>},
    {"--float", nullptr, setField<&RenderOptions::floats, true>},
    {"-o", "-o needs a file name", setFileName<&RenderOptions::output>},
    {"--output", "-o needs a file name", setFileName<&RenderOptions::output>},
    {"--trace", "--trace needs a file name", setFileName<&RenderOptions::trace>},
    {"--profile", profileNeeds, applyProfile},
    {"--seconds", secondsNeeds, applySeconds},
    {"--rate", rateNeeds, applyRate},
    {"--gain", gainNeeds, applyGain},
    {"--stereo", stereoNeeds, applyStereo},
    {"--interpolation", interpolationNeeds, applyInterpolation},
    {"--loops", loopsNeeds, applyLoops},
    {"--start", startNeeds, applyStart},
    {"--mute", muteNeeds, applyMute},
    {"--solo", soloNeeds, applySolo},
};

} // namespace

int parseRenderOptions(int argc, char** argv, RenderOptions* options, bool* done)
{
    if (const std::string error = parseToolOptions(argc, argv, optionTable, takeSong, *options);
        !error.empty())
        return usageError(error);
    *done = options->request != Request::render;
    if (options->request == Request::help)
        std::fputs(usageText, stdout);
    if (options->request == Request::version)
        std::fputs("xmrender " KELP_VERSION "\n", stdout);
    if (*done)
        return 0;
    if (!options->song)
        return usageError("no song given");
    if (options->trace && options->output)
        return usageError("--trace writes no sound: give either -o or --trace");
    if (!options->info && !options->output && !options->trace)
        return usageError("no output file given (-o OUT.wav)");
    return 0;
}

int32_t loopsToPlay(const RenderOptions& options)
{
    if (options.loops >= 0)
        return options.loops;
    return options.seconds > 0 ? -1 : 0;
}

const char* profileName(int32_t profile)
{
    for (const Name& name : profileNames)
        if (name.value == profile)
            return name.text;
    return "";
}
