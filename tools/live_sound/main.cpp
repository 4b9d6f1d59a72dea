// live_sound_compare: a recording of the live show against the song's render, glitch by
// glitch. Prints one "name value" line per figure, then a line per glitch; exits 1 when the
// sound is broken (the song is not in the recording, it stops early, or more than a tenth of
// what was recorded after it started is sound other than the song), 2 on a bad command line
// or file. Skips, however many, are figures, not failures.
// Usage: live_sound_compare [--min-music S] RENDER.wav RECORDING.wav
#include "tools/live_sound/recording_alignment.h"
#include "tools/live_sound/stereo_wav_input.h"
#include "tools/options/tool_options.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

struct Options {
    int minMusicSeconds = 10;
    std::string render;
    std::string recording;
    int paths = 0;
};

std::string applyMinMusic(Options& options, const char* seconds)
{
    return parseWholeNumber(seconds, &options.minMusicSeconds) && options.minMusicSeconds >= 0
               ? ""
               : "--min-music needs a number of seconds";
}

std::string takePath(Options& options, const char* path)
{
    if (options.paths == 2)
        return "give the render and the recording, nothing more";
    (options.paths++ == 0 ? options.render : options.recording) = path;
    return "";
}

constexpr ToolOption<Options> optionTable[] = {
    {"--min-music", "--min-music needs a number of seconds", applyMinMusic},
};

struct Figures {
    double musicSeconds;   // from the first to the last recorded frame of the song
    double matchedPercent; // of those frames, the ones that are the song in place
    double foreignPercent; // of those frames, the ones that are neither the song nor silence
    double longestGapMs;   // the longest stretch of a glitch before the song goes on
    double driftMs;        // how much later the song ends than it started: > 0 behind
    int64_t framesPutIn;   // silence added in all
    int64_t framesLeftOut; // frames of the song skipped in all
};

Figures figuresOf(const Alignment& alignment, int32_t rate)
{
    Figures figures{};
    const int64_t span = alignment.endFrame - alignment.firstFrame;
    figures.musicSeconds = double(span) / rate;
    figures.matchedPercent = span > 0 ? 100.0 * double(alignment.matchedFrames) / double(span) : 0;
    figures.driftMs = 1000.0 * double(alignment.endOffset - alignment.startOffset) / rate;
    int64_t foreignFrames = 0;
    for (const Glitch& glitch : alignment.glitches) {
        foreignFrames += glitch.loudGapFrames;
        figures.longestGapMs = std::max(figures.longestGapMs, 1000.0 * double(glitch.gapFrames) / rate);
        // The frames of the song that the glitch skipped, beyond the shift.
        const int64_t leftOut = glitch.gapFrames - glitch.shiftFrames;
        figures.framesLeftOut += leftOut > 0 ? leftOut : 0;
        figures.framesPutIn += glitch.shiftFrames > 0 ? glitch.shiftFrames : 0;
    }
    figures.foreignPercent = span > 0 ? 100.0 * double(foreignFrames) / double(span) : 0;
    return figures;
}

void printReport(const Alignment& alignment, const Figures& figures, int32_t rate)
{
    std::printf("music_start_s %.3f\n", double(alignment.firstFrame) / rate);
    std::printf("music_s %.3f\n", figures.musicSeconds);
    std::printf("matched_percent %.3f\n", figures.matchedPercent);
    std::printf("foreign_percent %.3f\n", figures.foreignPercent);
    std::printf("glitches %zu\n", alignment.glitches.size());
    std::printf("skips_per_minute %.1f\n",
                figures.musicSeconds > 0 ? double(alignment.glitches.size()) * 60 / figures.musicSeconds : 0);
    std::printf("longest_gap_ms %.1f\n", figures.longestGapMs);
    std::printf("frames_put_in %lld\n", static_cast<long long>(figures.framesPutIn));
    std::printf("frames_left_out %lld\n", static_cast<long long>(figures.framesLeftOut));
    std::printf("drift_ms %.1f\n", figures.driftMs);
    for (const Glitch& glitch : alignment.glitches)
        std::printf("glitch at %.4f s: %lld frames (%.1f ms) before the song goes on, %+lld frames later\n",
                    double(glitch.recordingFrame) / rate, static_cast<long long>(glitch.gapFrames),
                    1000.0 * double(glitch.gapFrames) / rate, static_cast<long long>(glitch.shiftFrames));
}

// Why the sound is broken, or empty.
std::string brokenSound(const Alignment& alignment, const Figures& figures, int minMusicSeconds)
{
    if (!alignment.found)
        return "no music: the song is nowhere in the recording";
    if (figures.musicSeconds < minMusicSeconds)
        return "the song plays for " + std::to_string(figures.musicSeconds) + " s only";
    // Silence in place of the song is a skip; other sound in its place is not the song.
    if (figures.foreignPercent > 10)
        return std::to_string(figures.foreignPercent) + "% of the recording is sound that is not the song";
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    const std::string optionError = parseToolOptions(argc, argv, optionTable, takePath, options);
    if (!optionError.empty() || options.paths != 2) {
        std::fprintf(
            stderr,
            "live_sound_compare: %s\nUsage: live_sound_compare [--min-music S] RENDER.wav RECORDING.wav\n",
            optionError.empty() ? "give the render and the recording" : optionError.c_str());
        return 2;
    }
    StereoWav render, recording;
    std::string error = readStereoWav(options.render, &render);
    if (error.empty())
        error = readStereoWav(options.recording, &recording);
    if (error.empty() && render.sampleRate != recording.sampleRate)
        error = "the render and the recording have different rates";
    if (!error.empty()) {
        std::fprintf(stderr, "live_sound_compare: %s\n", error.c_str());
        return 2;
    }
    const Alignment alignment = alignRecording(render.frames, recording.frames);
    const Figures figures = figuresOf(alignment, recording.sampleRate);
    printReport(alignment, figures, recording.sampleRate);
    const std::string broken = brokenSound(alignment, figures, options.minMusicSeconds);
    if (!broken.empty()) {
        std::fprintf(stderr, "live_sound_compare: broken sound: %s\n", broken.c_str());
        return 1;
    }
    return 0;
}
