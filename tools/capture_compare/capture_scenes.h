// Which scene of the show a captured frame shows: a capture draws frame n at n / fps seconds,
// the music starts with the first frame after the start delay, and a scene switches when
// its song position is heard (the song's own timeline gives when).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kelpplay {
struct Module;
}

struct CaptureScene {
    std::string name; // "boot" before the first switch, then the scene table's names
    double start;     // capture seconds of its first frame
};

// The boot screen, then every scene the song reaches in its first pass, in time order.
std::vector<CaptureScene> captureScenes(const kelpplay::Module* song, int32_t fps);

// Index into scenes of the scene frame n belongs to.
size_t sceneOfFrame(const std::vector<CaptureScene>& scenes, int64_t frame, int32_t fps);
