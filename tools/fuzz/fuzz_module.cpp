// fuzz_module: libFuzzer entry that hands arbitrary bytes to the module loader, runs the song's flow for up
// to a minute (jumps, loops, delays) and renders one second of whatever it accepts. Found crashers go into
// tests/music/corpus/, which the audio tests replay.
#include "music/loader.h"
#include "music/output_ring.h"
#include "music/song_length.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr int secondInBlocks = 50;         // 50 x 884 frames: just over one second
constexpr int64_t flowFrames = 60 * 44100; // the song's flow is followed for a minute
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    Module* module = loadModuleFromMemory(data, size, nullptr);
    if (module)
        songLengthFrames(module, flowFrames);
    if (module && startOfflinePlayback(module)) {
        for (int block = 0; block < secondInBlocks; ++block)
            renderNextBlock();
    }
    freeModule(module);
    return 0;
}
