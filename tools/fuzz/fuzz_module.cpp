// fuzz_module: libFuzzer entry that hands arbitrary bytes to the module loader and, under a
// playback profile, runs the song's flow for a bounded number of ticks (jumps, loops, delays) and
// renders a fifth of a second of whatever it accepts. Found crashers go into tests/music/corpus/,
// which the audio tests replay.
#include "music/loader.h"
#include "music/output_ring.h"
#include "music/sequencer.h"
#include "music/song_length.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace kelpplay;

namespace {
constexpr int renderBlocks = 10; // 10 x 884 frames: a fifth of a second
constexpr int64_t framesPerBlock = 884;
constexpr int flowTicks = 512;
constexpr int renderTicks = 512;
constexpr int64_t flowFrames = flowTicks * 882; // at 125 BPM

// The song's flow is followed for 512 ticks of its starting tempo, at most 512 x 882 frames
// (1300 ticks once an F sets 255 BPM), and a fifth of a second is rendered, less where that
// would be more than 512 ticks: a file may start at a tempo of thousands of BPM, a few
// frames a tick, and cost seconds.
struct PlayBounds {
    int64_t flowFrames;
    int blocks;
};

PlayBounds playBounds(Module* module)
{
    setTempo(module, module->defaultBpm);
    const int64_t tick = module->samplesPerTick;
    const int64_t blocks = renderTicks * tick / framesPerBlock;
    return {std::min(flowFrames, flowTicks * tick),
            static_cast<int>(std::clamp<int64_t>(blocks, 1, renderBlocks))};
}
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
    const PlayBounds bounds = playBounds(module);
    songLengthFrames(module, bounds.flowFrames);
    if (startOfflinePlayback(module))
        for (int block = 0; block < bounds.blocks; ++block)
            renderNextBlock();
    freeModule(module);
    return 0;
}
