// xmrender: plays an XM file through the player's block fill into a 44.1 kHz 16-bit
// stereo WAV, or prints what the file holds (--info). A stop signal ends the render early
// with a complete, shorter WAV.
#include "file_stream.h"
#include "music/loader.h"
#include "music/output_ring.h"
#include "music/song_length.h"
#include "music/tick_trace.h"
#include "music/wav_file.h"
#include "platform/platform.h"
#include "platform/progress_line.h"
#include "platform/stop_report.h"
#include "render_output.h"
#include "song_input.h"
#include "tools/options/tool_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace kelpplay;

namespace {

constexpr int64_t longestRenderFrames = int64_t{longestSongSeconds} * 44100;
constexpr char usageText[] =
    "Usage: xmrender SONG.xm -o OUT.wav [--seconds S] [--force] [--profile P]\n"
    "       xmrender SONG.xm --trace OUT.txt [--seconds S] [--force] [--profile P]\n"
    "       xmrender SONG.xm --info\n"
    "Renders an XM module into a 44.1 kHz 16-bit stereo WAV file.\n"
    "SONG.xm may be - for standard input; a pipe is read into memory first.\n"
    "  -o, --output FILE  the WAV file to write\n"
    "  --seconds S        length in seconds (default: until the song comes back to a row it has\n"
    "                     played, in the same state, at most 20 minutes)\n"
    "  --force            replace OUT.wav if it exists (never the song itself)\n"
    "  --profile P        ft2 (the default: as FastTracker 2 plays) or show (as the show does)\n"
    "  --trace FILE       instead of a WAV, a line per tick and playing channel (- for stdout):\n"
    "                     order row tick channel instrument sample frequency volume pan position\n"
    "  --info             print what the module holds and its length, and exit\n"
    "  --help             show this help\n"
    "  --version          show the version\n"
    "  --                 ends the options: what follows is a file name\n"
    "Ctrl+C, SIGTERM or SIGHUP stop the render with a complete, shorter OUT.wav\n"
    "(exit code 128 + the signal); a second one ends it at once, leaving no file.\n";

enum class Request { render, help, version };

struct Options {
    Request request = Request::render; // help and version print their text instead
    const char* song = nullptr;
    const char* output = nullptr;
    double seconds = -1; // -1: until the song loops
    bool info = false;
    bool force = false; // an existing output may be replaced
    const char* trace = nullptr;
    const PlaybackProfile* profile = &ft2Profile;
};

// ---------------------------------------------------------------------------------------
// Command line
// ---------------------------------------------------------------------------------------
int usageError(const std::string& message)
{
    std::fprintf(stderr, "xmrender: %s\n%s", message.c_str(), usageText);
    return 2;
}

// An option without a value that sets one field.
template <auto field, auto value> std::string setField(Options& options, const char*)
{
    options.*field = value;
    return "";
}

// An option whose value is a file name.
template <auto field> std::string setFileName(Options& options, const char* name)
{
    options.*field = name;
    return "";
}

constexpr char profileNeeds[] = "--profile needs ft2 or show";
constexpr char secondsNeeds[] = "--seconds needs a number of seconds above 0, at most 1200";

std::string applyProfile(Options& options, const char* name)
{
    options.profile = findPlaybackProfile(name);
    return options.profile ? "" : profileNeeds;
}

std::string applySeconds(Options& options, const char* text)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0) || value > longestSongSeconds)
        return secondsNeeds;
    options.seconds = value;
    return "";
}

std::string takeSong(Options& options, const char* song)
{
    if (options.song)
        return "only one song can be given";
    options.song = song;
    return "";
}

constexpr ToolOption<Options> optionTable[] = {
    {"--help", nullptr, setField<&Options::request, Request::help>, true},
    {"-h", nullptr, setField<&Options::request, Request::help>, true},
    {"--version", nullptr, setField<&Options::request, Request::version>, true},
    {"--info", nullptr, setField<&Options::info, true>},
    {"--force", nullptr, setField<&Options::force, true>},
    {"-o", "-o needs a file name", setFileName<&Options::output>},
    {"--output", "-o needs a file name", setFileName<&Options::output>},
    {"--trace", "--trace needs a file name", setFileName<&Options::trace>},
    {"--profile", profileNeeds, applyProfile},
    {"--seconds", secondsNeeds, applySeconds},
};

// 0 when the options are good, otherwise the exit code (help, version: 0 with *done set).
int parseOptions(int argc, char** argv, Options* options, bool* done)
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
        return usageError("--trace writes no WAV: give either -o or --trace");
    if (!options->info && !options->output && !options->trace)
        return usageError("no output file given (-o OUT.wav)");
    return 0;
}

// ---------------------------------------------------------------------------------------
// Opening the song
// ---------------------------------------------------------------------------------------
int fail(const char* file, const std::string& reason)
{
    std::fprintf(stderr, "xmrender: %s: %s\n", file, reason.c_str());
    return 1;
}

// The module's name and tracker name, which the player does not keep; false with a
// reason when the file cannot be read or is not an XM module.
bool readTitles(const SongInput& song, std::string* title, std::string* tracker, std::string* reason)
{
    FILE* file = openSongStream(&song);
    if (!file) {
        *reason = song.path.empty() ? "not an XM module" : std::strerror(errno);
        return false;
    }
    unsigned char header[60] = {};
    const size_t got = std::fread(header, 1, sizeof header, file);
    const bool readError = std::ferror(file);
    const int error = errno;
    std::fclose(file);
    if (readError) {
        *reason = std::strerror(error);
        return false;
    }
    if (got < 17 || std::memcmp(header, "Extended Module: ", 17) != 0) {
        *reason = "not an XM module";
        return false;
    }
    auto text = [&](int offset) {
        std::string s(reinterpret_cast<const char*>(header + offset), 20);
        s.resize(std::strlen(s.c_str()));
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    *title = text(17);
    *tracker = text(38);
    return true;
}

Player player; // the one song xmrender plays

void printInfo(Module* module, const std::string& title, const std::string& tracker)
{
    int samples = 0;
    for (int i = 0; i < module->instrumentCount; ++i)
        samples += module->instruments[i].sampleCount;
    std::printf("Title: %s\n", title.c_str());
    std::printf("Tracker: %s\n", tracker.c_str());
    std::printf("Channels: %d\n", module->channelCount);
    std::printf("Orders: %d\n", module->songLength);
    std::printf("Patterns: %d\n", module->patternCount);
    std::printf("Instruments: %d\n", module->instrumentCount);
    std::printf("Samples: %d\n", samples);
    std::printf("Restart position: %d\n", module->restartPosition);
    std::printf("Speed: %d\n", module->defaultSpeed);
    std::printf("BPM: %d\n", module->defaultBpm);
    std::printf("Frequency table: %s\n", (module->flags & linearFrequencies) ? "linear" : "Amiga");
    const int64_t ms =
        (songLengthFrames(module, player.sampleRate, longestRenderFrames) * 1000 + player.sampleRate / 2) /
        player.sampleRate;
    std::printf("Duration: %d:%02d.%03d\n", static_cast<int>(ms / 60000), static_cast<int>(ms / 1000 % 60),
                static_cast<int>(ms % 1000));
}

// ---------------------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------------------
// The seconds rendered of those asked for, once the render has taken a second.
void showProgress(ProgressLine* line, int64_t frames, int64_t total)
{
    if (progressLineDue(line, progressSeconds(*line)))
        rewriteProgressLine(line, "xmrender: %5.1f of %.1f s rendered", frames / 44100.0, total / 44100.0);
}

// The frames asked for, or the song's length up to its first return to a played row.
int64_t framesToRender(Module* module, const Options& options)
{
    return options.seconds < 0 ? songLengthFrames(module, player.sampleRate, longestRenderFrames)
                               : static_cast<int64_t>(options.seconds * player.sampleRate + 0.5);
}

// Renders into writer; the length is fixed, or runs until the song comes back to a played
// row, or until a stop signal comes. False (errno set) when a write failed.
bool render(Module* module, const Options& options, WavFile* wav)
{
    const int64_t framesWanted = framesToRender(module, options);
    startOfflinePlayback(player, module);
    ProgressLine progress{.quietSeconds = 1.0};
    int64_t written = 0;
    bool failed = false;
    int writeError = 0;
    while (written < framesWanted && !failed && !platformStopSignal()) {
        const int16_t* block = renderNextBlock(player);
        const int32_t count =
            static_cast<int32_t>(std::min<int64_t>(player.blockFrames, framesWanted - written));
        if (count > 0 && !appendWavFrames(wav, block, count)) {
            failed = true;
            writeError = errno;
        }
        written += std::max(count, 0);
        showProgress(&progress, written, framesWanted);
    }
    endProgressLine(&progress);
    stopPlayback(player);
    errno = writeError;
    return !failed;
}

// The render's end: the WAV under its name (shorter after a stop signal), or nothing; the
// exit code, with its one line.
int finishRender(const Options& options, RenderOutput* out, bool rendered, int error)
{
    const int stopSignal = platformStopSignal();
    const double seconds = static_cast<double>(out->wav.frameCount) / player.sampleRate;
    if (!rendered) {
        abandonRenderOutput(out);
        return fail(options.output, std::strerror(error));
    }
    if (stopSignal && out->wav.frameCount == 0) {
        abandonRenderOutput(out);
        return reportStoppedBeforeAnything("xmrender", stopSignal, "rendering");
    }
    if (!finishRenderOutput(out))
        return fail(options.output, std::strerror(errno));
    if (!stopSignal)
        return 0;
    std::fprintf(stderr, "xmrender: stopped by %s; %s holds the first %.1f s\n",
                 platformSignalName(stopSignal), options.output, seconds);
    return stopExitCode(stopSignal);
}

// A song read into memory loads from its bytes; a regular file is read as the loader goes.
Module* loadSong(const SongInput& song)
{
    if (song.path.empty())
        return loadModuleFromMemory(player, song.bytes.data(), song.bytes.size(), nullptr);
    setFileCallbacks<openSongStream, closeFileStream, readFileStream, seekFileStream, tellFileStream>(
        player.fileCallbacks);
    return loadModule(player, &song, nullptr);
}

// The tick trace into options.trace, or standard output for -.
int traceSong(Module* module, const Options& options)
{
    const bool toStdout = std::strcmp(options.trace, "-") == 0;
    FILE* out = toStdout ? stdout : std::fopen(options.trace, "w");
    if (!out)
        return fail(options.trace, std::strerror(errno));
    errno = 0;
    bool written = writeTickTrace(player, module, framesToRender(module, options), options.song, out);
    const int error = errno;
    if (!toStdout && std::fclose(out) != 0)
        written = false;
    if (written)
        return 0;
    if (!toStdout)
        std::remove(options.trace);
    return fail(options.trace, std::strerror(error ? error : EIO));
}

int run(const Options& options)
{
    SongInput song;
    std::string title, tracker, reason;
    if (!openSongInput(options.song, &song, &reason))
        return fail(options.song, reason);
    if (!options.info && !(options.trace && std::strcmp(options.trace, "-") == 0)) {
        const std::string problem =
            checkRenderOutput(options.trace ? options.trace : options.output, song, options.force);
        if (!problem.empty()) {
            std::fprintf(stderr, "xmrender: %s\n", problem.c_str());
            return 2;
        }
    }
    if (!readTitles(song, &title, &tracker, &reason))
        return fail(options.song, reason);
    Module* module = loadSong(song);
    if (!module)
        return fail(options.song, "the player refuses this module (bad or unsupported header or data)");
    module->profile = *options.profile;
    if (options.trace) {
        const int code = traceSong(module, options);
        freeModule(player, module);
        return code;
    }
    if (options.info) {
        printInfo(module, title, tracker);
        freeModule(player, module);
        return 0;
    }
    // From here on a stop signal ends the render with what it has made. Until now (reading a
    // pipe may wait for ever) a signal ends the process at once, with nothing to clean up.
    platformCatchStopSignals();
    RenderOutput out{};
    if (!openRenderOutput(&out, options.output, player.sampleRate)) {
        const int error = errno;
        freeModule(player, module);
        return fail(options.output, std::strerror(error));
    }
    const bool rendered = render(module, options, &out.wav);
    const int error = errno;
    freeModule(player, module);
    return finishRender(options, &out, rendered, error);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    bool done = false;
    if (const int code = parseOptions(argc, argv, &options, &done); code != 0 || done)
        return code;
    return run(options);
}
