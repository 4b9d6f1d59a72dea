// fuzz_module: libFuzzer entry that hands arbitrary bytes to the player's C interface: open
// from memory, follow the song's flow (a seek plays it, looping, for two seconds), render a
// fifth of a second, close. The input's last byte chooses the profile and the interpolation,
// so that each input costs one play and every combination is fuzzed. Found crashers go into
// tests/music/corpus/, which the audio tests replay the same way.
#include <kelpplay.h>

#include <cstddef>
#include <cstdint>

namespace {
constexpr double flowSeconds = 2.0;
constexpr size_t renderFrames = 8820; // a fifth of a second at 44100 Hz
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 24)
        return 0;
    kp_player* player = kp_open_memory(data, size, nullptr);
    if (!player)
        return 0;
    const uint8_t choice = data[size - 1];
    kp_set_profile(player, choice & 1 ? KP_PROFILE_FT2 : KP_PROFILE_SHOW);
    kp_set_interpolation(player, choice >> 1 & 3);
    kp_set_loops(player, -1);
    kp_seek_seconds(player, flowSeconds);
    static int16_t frames[2 * renderFrames];
    kp_render_s16(player, frames, renderFrames);
    kp_close(player);
    return 0;
}
