// Capture times of the scene switches, from the song timeline.
#include "tools/capture_compare/capture_scenes.h"

#include "music/song_length.h"
#include "music/song_timeline.h"
#include "show/scene_table.h"
#include "show/show_state.h"

using namespace kelpplay;

std::vector<CaptureScene> captureScenes(const Module* song, int32_t fps)
{
    // The boot screen is listed from second 0, before the music starts.
    std::vector<CaptureScene> scenes = {{"boot", 0}};
    const double musicStart = musicStartSeconds(fps);
    for (const Scene& scene : sceneTable) {
        const double heard = secondsUntilHeard(song, 44100, scene.order, scene.row, 1, longestSongSeconds);
        // A negative time from secondsUntilHeard skips the scene. Each scene found is shifted by
        // the music's start delay into capture time.
        if (heard >= 0)
            scenes.push_back({scene.name, musicStart + heard});
    }
    return scenes;
}

size_t sceneOfFrame(const std::vector<CaptureScene>& scenes, int64_t frame, int32_t fps)
{
    const double seconds = static_cast<double>(frame) / fps;
    size_t index = 0;
    for (size_t n = 0; n < scenes.size(); ++n) {
        // The last scene that has started wins. At 30 fps, frame 90 is at 3.0 seconds. A time
        // before every start gives index 0.
        if (scenes[n].start <= seconds)
            index = n;
    }
    return index;
}
