// tick_trace.cpp: the trace from the player's tick callback. The song is played through to
// the plan's end without mixing; each tick is written as the player computes it, before its
// frames would be mixed.
#include "tick_trace.h"

#include <cerrno>

namespace {

struct TraceWindow {
    int64_t first; // ticks that start in [first, end) are written
    int64_t end;
    int channels;
    std::FILE* out;
    bool failed;
};

void writeTick(const kp_player* player, void* context)
{
    TraceWindow& window = *static_cast<TraceWindow*>(context);
    kp_position at{};
    kp_get_position(player, &at);
    if (at.frame < window.first || at.frame >= window.end)
        return;
    for (int c = 0; c < window.channels; ++c) {
        kp_channel_state channel{};
        kp_get_channel(player, c, &channel);
        if (channel.active &&
            std::fprintf(window.out, "%d %d %d %d %d %d %.3f %.2f %d %d\n", at.order, at.row, at.tick, c,
                         channel.instrument, channel.sample, channel.frequency, channel.volume, channel.pan,
                         channel.position) < 0)
            window.failed = true;
    }
}

} // namespace

bool writeTickTrace(kp_player* player, const RenderPlan& plan, const char* songName, const char* profile,
                    std::FILE* out)
{
    kp_module_info info{};
    kp_get_module_info(player, &info);
    TraceWindow window{plan.start, plan.start + plan.frames, info.channels, out, false};
    const double seconds = static_cast<double>(plan.frames) / kp_get_rate(player);
    if (std::fprintf(out, "# %s, profile %s, %.3f s\n", songName, profile, seconds) < 0 ||
        std::fputs("# order row tick channel instrument sample frequency volume pan position\n", out) < 0)
        window.failed = true;
    // From the song's start again, so that the ticks at the start are computed with the
    // callback in place.
    kp_seek_frame(player, 0);
    kp_set_tick_callback(player, writeTick, &window);
    kp_seek_frame(player, window.end);
    kp_set_tick_callback(player, nullptr, nullptr);
    if (std::fflush(out) != 0 || std::ferror(out))
        window.failed = true;
    if (window.failed && errno == 0)
        errno = EIO;
    return !window.failed;
}
