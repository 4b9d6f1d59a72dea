// fuzz_module: libFuzzer entry that hands arbitrary bytes to the module loader and, under a
// playback profile, runs the song's flow for a bounded number of ticks (jumps, loops, delays) and
// renders a fifth of a second of whatever it accepts. Found crashers go into tests/music/corpus/,
// which the audio tests replay.
#include "music/loader.h"
#include "music/output_ring.h"
#include "music/song_length.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr int renderBlocks = 10; // 10 x 884 frames: a fifth of a second
// The song's flow is followed for 512 ticks at 125 BPM, at most 1300 at the fastest tempo.
constexpr int64_t flowFrames = 512 * 882;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    bufferMs = 20; // a ring of two blocks: every input allocates and clears it again
    Module* module = loadModuleFromMemory(data, size, nullptr);
    if (!module)
        return 0;
    // KELP_FUZZ_PROFILE=show or ft2 fuzzes that profile alone; otherwise the input's last byte
    // chooses one, so that each input costs one play and both profiles are fuzzed.
    static const PlaybackProfile* const onlyProfile = findPlaybackProfile(std::getenv("KELP_FUZZ_PROFILE"));
    const PlaybackProfile* profile = onlyProfile;
    if (!profile)
        profile = data[size - 1] & 1 ? &ft2Profile : &showProfile;
    module->profile = *profile;
    songLengthFrames(module, flowFrames);
    if (startOfflinePlayback(module))
        for (int block = 0; block < renderBlocks; ++block)
            renderNextBlock();
    freeModule(module);
    return 0;
}
