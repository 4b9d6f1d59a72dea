// fuzz_module: libFuzzer entry that hands arbitrary bytes to the module loader through the
// program's resource stream and renders one second of whatever it accepts. Found crashers
// go into tests/music/corpus/, which the audio tests replay.
#include "app/resource_stream.h"
#include "music/loader.h"
#include "music/playback.h"
#include "platform/platform.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr int fuzzResourceId = 9999;
constexpr int secondInBlocks = 50; // 50 x 884 frames: just over one second
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    platformRegisterResource(fuzzResourceId, data, static_cast<int32_t>(size));
    setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>();
    Module* module = loadModule(resourceName(fuzzResourceId), nullptr);
    if (module && startOfflinePlayback(module)) {
        for (int block = 0; block < secondInBlocks; ++block)
            renderNextBlock();
    }
    freeModule(module);
    return 0;
}
