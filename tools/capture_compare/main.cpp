// capture_compare: how far a capture of the show is from another, as PSNR and the share of
// pixels changed, per scene and for the worst frame; or the same for two single PNGs.
// Usage: capture_compare [--fps N] [--each-frame] BEFORE AFTER
//   BEFORE and AFTER are two folders of frame_NNNNNN.png (as --capture FOLDER writes them,
//   at --fps N, 10 unless given) or two PNG files. --each-frame adds a line per frame.
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/embedded_song.h"
#include "music/loader.h"
#include "tools/capture_compare/capture_scenes.h"
#include "tools/capture_compare/picture_difference.h"
#include "tools/capture_compare/png_picture.h"
#include "tools/options/tool_options.h"

using namespace kelpplay;

namespace {

namespace fs = std::filesystem;

// Command-line state filled by the handlers below; paths counts the positional arguments taken so
// far, so takePath knows whether the next one is BEFORE or AFTER and parseOptions can demand
// exactly two.
struct Options {
    int32_t fps = 10;
    bool eachFrame = false;
    std::string before;
    std::string after;
    int paths = 0; // given so far
};

// Returns an empty string on success and the message otherwise; 0, negative rates and any text
// parseWholeNumber rejects all fail.
std::string applyFps(Options& options, const char* fps)
{
    return parseWholeNumber(fps, &options.fps) && options.fps > 0 ? "" : "--fps needs a number above 0";
}

// A flag with no value, so the argument pointer is ignored.
std::string setEachFrame(Options& options, const char*)
{
    options.eachFrame = true;
    return "";
}

// BEFORE, then AFTER.
std::string takePath(Options& options, const char* path)
{
    // A third positional argument is refused rather than replacing AFTER.
    if (options.paths == 2)
        return "only two captures can be compared";
    (options.paths++ == 0 ? options.before : options.after) = path;
    return "";
}

constexpr ToolOption<Options> optionTable[] = {
    {"--fps", "--fps needs a number above 0", applyFps},
    {"--each-frame", nullptr, setEachFrame},
};

// True only when parseToolOptions returns no error text and both paths arrived; a lone BEFORE
// fails here, and main then prints the usage.
bool parseOptions(int argc, char** argv, Options* options)
{
    return parseToolOptions(argc, argv, optionTable, takePath, *options).empty() && options->paths == 2;
}

// Reports to stderr and returns false on an unreadable file or a size mismatch, leaving difference
// untouched; comparePictures does not check sizes itself, so the check has to stay here.
bool comparePngFiles(const fs::path& before, const fs::path& after, PictureDifference* difference)
{
    RgbPicture a{}, b{};
    if (!readPngPicture(before.string(), &a) || !readPngPicture(after.string(), &b)) {
        std::fprintf(stderr, "capture_compare: cannot read %s or %s\n", before.c_str(), after.c_str());
        return false;
    }
    if (a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "capture_compare: %s is %dx%d, %s is %dx%d\n", before.c_str(), a.width, a.height,
                     after.c_str(), b.width, b.height);
        return false;
    }
    *difference = comparePictures(a.pixels, b.pixels);
    return true;
}

void printLine(const char* name, int64_t frames, const PictureDifference& total, double worstPsnr,
               double worstShare)
{
    // The column order matches the header printed in compareFolders; shares become percentages,
    // and largest is the biggest single-channel change of any frame summed into total.
    std::printf("%-16s %7lld %9.2f %11.2f %10.4f %13.4f %8d\n", name, static_cast<long long>(frames),
                psnr(total), worstPsnr, changedShare(total) * 100, worstShare * 100, total.largestChange);
}

// Frame numbers of the frame_NNNNNN.png files of a folder, in order.
std::map<int64_t, fs::path> framesOf(const fs::path& folder)
{
    std::map<int64_t, fs::path> frames;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        long long number = 0;
        if (std::sscanf(name.c_str(), "frame_%lld.png", &number) == 1)
            frames[number] = entry.path();
    }
    return frames;
}

// Running figures for one scene or for the whole capture; worstPsnr starts at infinity and
// worstShare at 0, so the first frame always replaces both.
struct SceneTotals {
    int64_t frames = 0;
    PictureDifference total = {};
    double worstPsnr = std::numeric_limits<double>::infinity();
    double worstShare = 0;
};

int compareFolders(const Options& options)
{
    const std::map<int64_t, fs::path> before = framesOf(options.before);
    const std::map<int64_t, fs::path> after = framesOf(options.after);
    // The counts must match and be non-zero; equal counts with different frame numbers are still
    // caught frame by frame below.
    if (before.empty() || before.size() != after.size()) {
        std::fprintf(stderr, "capture_compare: %zu frames in %s, %zu in %s\n", before.size(),
                     options.before.c_str(), after.size(), options.after.c_str());
        return 1;
    }
    // The song is loaded only to work out which frames belong to which scene at this fps, and it
    // is freed once scenes is built.
    Module* song = loadEmbeddedSong();
    const std::vector<CaptureScene> scenes = captureScenes(song, options.fps);
    freeEmbeddedSong(song);
    std::vector<SceneTotals> totals(scenes.size());
    SceneTotals all;
    // -1 marks that no frame has been taken as the worst yet.
    int64_t worstFrame = -1;
    PictureDifference worst{};
    if (options.eachFrame)
        std::printf("%-20s %-16s %9s %10s %8s\n", "frame", "scene", "psnr_dB", "changed_%", "largest");
    for (const auto& [frame, path] : before) {
        const auto other = after.find(frame);
        PictureDifference d{};
        if (other == after.end()) {
            std::fprintf(stderr, "capture_compare: %s has no frame %lld\n", options.after.c_str(),
                         static_cast<long long>(frame));
            return 1;
        }
        if (!comparePngFiles(path, other->second, &d))
            return 1;
        const size_t scene = sceneOfFrame(scenes, frame, options.fps);
        // Every frame is added both to its own scene and to the "all" row.
        for (SceneTotals* t : {&totals[scene], &all}) {
            ++t->frames;
            addDifference(t->total, d);
            t->worstPsnr = psnr(d) < t->worstPsnr ? psnr(d) : t->worstPsnr;
            t->worstShare = changedShare(d) > t->worstShare ? changedShare(d) : t->worstShare;
        }
        // The lowest PSNR wins, and ties go to the larger changed share; identical frames all have
        // infinite PSNR and share 0, so when every frame matches, the first frame stays the worst.
        if (worstFrame < 0 || psnr(d) < psnr(worst) ||
            (psnr(d) == psnr(worst) && changedShare(d) > changedShare(worst))) {
            worstFrame = frame;
            worst = d;
        }
        if (options.eachFrame)
            std::printf("%-20s %-16s %9.2f %10.4f %8d\n", path.filename().c_str(), scenes[scene].name.c_str(),
                        psnr(d), changedShare(d) * 100, d.largestChange);
    }
    std::printf("%-16s %7s %9s %11s %10s %13s %8s\n", "scene", "frames", "psnr_dB", "worst_psnr", "changed_%",
                "worst_changed", "largest");
    for (size_t n = 0; n < scenes.size(); ++n) {
        // Scenes that no frame fell into print no row.
        if (totals[n].frames > 0)
            printLine(scenes[n].name.c_str(), totals[n].frames, totals[n].total, totals[n].worstPsnr,
                      totals[n].worstShare);
    }
    printLine("all", all.frames, all.total, all.worstPsnr, all.worstShare);
    // worstFrame is set on the first pass of the loop, and before is known to be non-empty, so
    // at() finds it.
    std::printf("worst frame: %s (%s): psnr %.2f dB, %.4f%% of pixels changed\n",
                before.at(worstFrame).filename().c_str(),
                scenes[sceneOfFrame(scenes, worstFrame, options.fps)].name.c_str(), psnr(worst),
                changedShare(worst) * 100);
    return 0;
}

} // namespace

// Exit status 2 for bad usage, 1 when the captures cannot be compared, 0 otherwise.
int main(int argc, char** argv)
{
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: capture_compare [--fps N] [--each-frame] BEFORE AFTER\n");
        return 2;
    }
    // Only two folders go to the per-frame comparison; anything else, including one folder and one
    // file, is read as two PNGs.
    if (fs::is_directory(options.before) && fs::is_directory(options.after))
        return compareFolders(options);
    PictureDifference d{};
    if (!comparePngFiles(options.before, options.after, &d))
        return 1;
    std::printf("psnr %.2f dB, %.4f%% of pixels changed, largest channel change %d\n", psnr(d),
                changedShare(d) * 100, d.largestChange);
    return 0;
}
