// player_setup.cpp: the options handed to the player, and the render's length from the song's
// timeline: one pass is the song's duration; more passes are found by playing them through
// without mixing.
#include "player_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

int fail(int exitCode, const std::string& message)
{
    std::fprintf(stderr, "xmrender: %s\n", message.c_str());
    return exitCode;
}

int failed(int error)
{
    return fail(1, kp_error_string(error));
}

// A channel list naming channels the song does not have.
std::string checkChannels(const char* option, uint32_t channels, int songChannels)
{
    if (songChannels >= 32 || channels >> songChannels == 0)
        return "";
    return std::string(option) + ": the song has " + std::to_string(songChannels) + " channels";
}

int applyChannels(kp_player* player, const RenderOptions& options)
{
    kp_module_info info{};
    kp_get_module_info(player, &info);
    for (const std::string& problem : {checkChannels("--mute", options.muted, info.channels),
                                       checkChannels("--solo", options.soloed, info.channels)})
        if (!problem.empty())
            return fail(2, problem);
    const uint32_t silenced = options.muted | (options.soloed ? ~options.soloed : 0);
    for (int channel = 0; channel < info.channels; ++channel)
        kp_set_mute(player, channel, static_cast<int>(silenced >> channel & 1));
    return 0;
}

int applyMix(kp_player* player, const RenderOptions& options)
{
    for (int error : {kp_set_interpolation(player, options.interpolation),
                      kp_set_stereo_separation(player, options.stereo),
                      kp_set_gain(player, std::pow(10.0, options.gainDb / 20)),
                      kp_set_loops(player, loopsToPlay(options))})
        if (error != KP_OK)
            return failed(error);
    return applyChannels(player, options);
}

int64_t positionFrame(const kp_player* player)
{
    kp_position position{};
    kp_get_position(player, &position);
    return position.frame;
}

// Where a render from start that plays its loops ends, if before `limit`: played through
// without mixing, then back to the start.
int64_t endOfLoops(kp_player* player, int64_t start, int64_t limit)
{
    kp_seek_frame(player, limit);
    const int64_t end = positionFrame(player);
    kp_seek_frame(player, start);
    return end;
}

} // namespace

int applyPlaybackSettings(kp_player* player, const RenderOptions& options)
{
    for (int error : {kp_set_profile(player, options.profile), kp_set_rate(player, options.rate)})
        if (error != KP_OK)
            return failed(error);
    return 0;
}

int planRender(kp_player* player, const RenderOptions& options, RenderPlan* plan)
{
    if (const int code = applyMix(player, options); code != 0)
        return code;
    const bool fromTheStart = options.startOrder == 0 && options.startRow == 0;
    if (!fromTheStart && kp_seek_order(player, options.startOrder, options.startRow) != KP_OK)
        return fail(2, "--start " + std::to_string(options.startOrder) + ":" +
                           std::to_string(options.startRow) + ": the song does not play that order and row");
    plan->start = positionFrame(player);
    const int64_t asked = options.seconds > 0 ? std::llround(options.seconds * options.rate) : INT64_MAX;
    const int64_t limit = asked > INT64_MAX - plan->start ? INT64_MAX : plan->start + asked;
    const int32_t loops = loopsToPlay(options);
    int64_t end = limit; // played for ever: the length asked for
    if (loops == 0)
        end = std::min(limit, kp_duration_frames(player));
    else if (loops > 0)
        end = endOfLoops(player, plan->start, limit);
    plan->frames = end - plan->start;
    return 0;
}
