// scene_strip: captures the show once and keeps one frame of every scene, taken a moment
// after its switch is heard (when the switch's flash has faded), for the README.
// Usage: scene_strip KELPFINDER OUT_FOLDER
#include "app/embedded_song.h"
#include "music/loader.h"
#include "music/song_length.h"
#include "music/song_timeline.h"
#include "platform/platform.h"
#include "show/scene_table.h"
#include "show/show_state.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace kelpplay;

namespace {

namespace fs = std::filesystem;

constexpr int captureFps = 10;
constexpr const char* frameSize = "400x250";
constexpr double afterSwitch = 1.5; // the flash of a switch lasts about 0.9 s

// "01-hello.png": the scene's place in the show and its name.
std::string pictureName(size_t index, const char* sceneName)
{
    char number[24];
    std::snprintf(number, sizeof number, "%02zu-", index + 1);
    return number + std::string(sceneName) + ".png";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scene_strip KELPFINDER OUT_FOLDER\n");
        return 2;
    }
    Module* song = loadEmbeddedSong();
    std::vector<int> frames;
    for (const Scene& scene : sceneTable) {
        double heard = secondsUntilHeard(song, 44100, scene.order, scene.row, 1, longestSongSeconds);
        if (heard < 0) {
            std::fprintf(stderr, "scene_strip: the song never reaches order %d row %d\n", scene.order,
                         scene.row);
            return 1;
        }
        frames.push_back(static_cast<int>(
            std::lround((musicStartSeconds(captureFps) + heard + afterSwitch) * captureFps)));
    }
    freeEmbeddedSong(song);

    fs::path out(argv[2]);
    fs::path work = out / "capture-work";
    fs::remove_all(work);
    fs::create_directories(work);
    double seconds = static_cast<double>(frames.back() + 1) / captureFps;
    if (platformRunProcess({argv[1], "--capture", work.string(), "--fps", std::to_string(captureFps),
                            "--size", frameSize, "--seconds", std::to_string(seconds)}) != 0) {
        std::fprintf(stderr, "scene_strip: the capture failed\n");
        return 1;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", frames[i]);
        fs::copy_file(work / name, out / pictureName(i, sceneTable[i].name),
                      fs::copy_options::overwrite_existing);
    }
    fs::remove_all(work);
    std::printf("scene_strip: %zu pictures in %s\n", frames.size(), out.c_str());
    return 0;
}
