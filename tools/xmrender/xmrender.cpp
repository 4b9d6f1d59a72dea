// xmrender: plays an XM file through the player's block fill into a 44.1 kHz 16-bit
// stereo WAV, or prints what the file holds (--info).
#include "file_stream.h"
#include "music/loader.h"
#include "music/playback.h"
#include "music/song_length.h"
#include "music/wav_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double longestRenderSeconds = 20 * 60;
constexpr int64_t longestRenderFrames = 20 * 60 * 44100;
constexpr char usageText[] =
    "Usage: xmrender SONG.xm -o OUT.wav [--seconds S]\n"
    "       xmrender SONG.xm --info\n"
    "Renders an XM module into a 44.1 kHz 16-bit stereo WAV file.\n"
    "  -o, --output FILE  the WAV file to write\n"
    "  --seconds S        length in seconds (default: until the song comes back to a row it has\n"
    "                     played, at most 20 minutes)\n"
    "  --info             print what the module holds and its length, and exit\n"
    "  --help             show this help\n";

struct Options {
    const char* song = nullptr;
    const char* output = nullptr;
    double seconds = -1; // -1: until the song loops
    bool info = false;
};

// ---------------------------------------------------------------------------------------
// Command line
// ---------------------------------------------------------------------------------------
int usageError(const char* message)
{
    std::fprintf(stderr, "xmrender: %s\n%s", message, usageText);
    return 2;
}

bool parseSeconds(const char* text, double* seconds)
{
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value > 0) || value > longestRenderSeconds)
        return false;
    *seconds = value;
    return true;
}

// 0 when the options are good, otherwise the exit code (help: 0 with *done set).
int parseOptions(int argc, char** argv, Options* options, bool* done)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usageText, stdout);
            *done = true;
            return 0;
        } else if (arg == "--info") {
            options->info = true;
        } else if (arg == "-o" || arg == "--output") {
            if (!hasValue)
                return usageError("-o needs a file name");
            options->output = argv[++i];
        } else if (arg == "--seconds") {
            if (!hasValue || !parseSeconds(argv[++i], &options->seconds))
                return usageError("--seconds needs a number of seconds above 0, at most 1200");
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError(("unknown option " + arg).c_str());
        } else if (!options->song) {
            options->song = argv[i];
        } else {
            return usageError("only one song can be given");
        }
    }
    if (!options->song)
        return usageError("no song given");
    if (!options->info && !options->output)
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
bool readTitles(const char* path, std::string* title, std::string* tracker, std::string* reason)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        *reason = std::strerror(errno);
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
    const int64_t ms = (songLengthFrames(module, longestRenderFrames) * 1000 + sampleRate / 2) / sampleRate;
    std::printf("Duration: %d:%02d.%03d\n", static_cast<int>(ms / 60000), static_cast<int>(ms / 1000 % 60),
                static_cast<int>(ms % 1000));
}

// ---------------------------------------------------------------------------------------
// Rendering
// ---------------------------------------------------------------------------------------
class Progress {
public:
    explicit Progress(int64_t totalFrames) : total(totalFrames), start(std::chrono::steady_clock::now()) {}
    void update(int64_t frames)
    {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed < 1.0 || elapsed - lastShown < 0.2)
            return;
        lastShown = elapsed;
        shown = true;
        std::fprintf(stderr, "\rxmrender: %5.1f of %.1f s rendered", frames / 44100.0, total / 44100.0);
    }
    void finish()
    {
        if (shown)
            std::fputs("\n", stderr);
    }

private:
    int64_t total;
    std::chrono::steady_clock::time_point start;
    double lastShown = 0;
    bool shown = false;
};

// Renders into writer; the length is fixed, or runs until the song comes back to a played row.
bool render(Module* module, const Options& options, WavFile* wav)
{
    const int64_t framesWanted = options.seconds < 0
                                     ? songLengthFrames(module, longestRenderFrames)
                                     : static_cast<int64_t>(options.seconds * sampleRate + 0.5);
    startOfflinePlayback(module);
    Progress progress(framesWanted);
    int64_t written = 0;
    bool failed = false;
    while (written < framesWanted && !failed) {
        const int16_t* block = renderNextBlock();
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(blockFrames, framesWanted - written));
        if (count > 0)
            failed = !appendWavFrames(wav, block, count);
        written += std::max(count, 0);
        progress.update(written);
    }
    progress.finish();
    stopPlayback(module);
    return !failed;
}

int run(const Options& options)
{
    std::string title, tracker, reason;
    if (!readTitles(options.song, &title, &tracker, &reason))
        return fail(options.song, reason);
    setFileCallbacks<openFileStream, closeFileStream, readFileStream, seekFileStream, tellFileStream>();
    Module* module = loadModule(options.song, nullptr);
    if (!module)
        return fail(options.song, "the player refuses this module (bad or unsupported header or data)");
    if (options.info) {
        printInfo(module, title, tracker);
        freeModule(module);
        return 0;
    }
    // Written under a temporary name, so that a failed render leaves no partial file.
    const std::string partial = std::string(options.output) + ".part";
    WavFile wav{};
    if (!openWavFile(&wav, partial.c_str(), sampleRate)) {
        const int error = errno;
        freeModule(module);
        std::remove(partial.c_str());
        return fail(options.output, std::strerror(error));
    }
    const bool rendered = render(module, options, &wav);
    freeModule(module);
    const bool complete = closeWavFile(&wav) && rendered;
    if (!complete || std::rename(partial.c_str(), options.output) != 0) {
        const int error = errno;
        std::remove(partial.c_str());
        return fail(options.output, complete ? std::strerror(error) : "could not write the whole file");
    }
    return 0;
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
