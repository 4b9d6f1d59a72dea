// kelpplay_render.cpp: the C interface's rendering: the rate, the frames, the loops, the
// song's length and seeking.
#include "music/kelpplay_player.h"
#include "music/song_length.h"

#include <cmath>

using namespace kelpplay;

namespace {

// The inclusive range of rates kp_set_rate accepts.
constexpr int lowestRate = 8000;
constexpr int highestRate = 192000;

} // namespace

namespace kelpplay {

int replayAtRate(kp_player* player, int32_t oldRate)
{
    FrameRender& render = player->render;
    // The frame is read before startFrameRender restarts the song, then scaled: frame 44100 at
    // 44100 Hz becomes 48000 at 48000 Hz.
    const int64_t target = static_cast<int64_t>(
        std::llround(static_cast<double>(render.frame) * player->player.sampleRate / oldRate));
    if (!startFrameRender(render, player->player, player->module))
        return KP_ERROR_NO_MEMORY;
    seekFrame(render, target);
    return KP_OK;
}

} // namespace kelpplay

extern "C" {

int kp_set_rate(kp_player* player, int rate)
{
    if (!player || rate < lowestRate || rate > highestRate)
        return KP_ERROR_ARGUMENT;
    const int32_t oldRate = player->player.sampleRate;
    player->player.sampleRate = rate;
    // On failure the old rate is put back and the song is replayed at it, so the player keeps
    // playing from where it was.
    if (replayAtRate(player, oldRate) == KP_OK)
        return KP_OK;
    player->player.sampleRate = oldRate;
    replayAtRate(player, rate);
    return KP_ERROR_NO_MEMORY;
}

int kp_get_rate(const kp_player* player)
{
    return player ? player->player.sampleRate : 0;
}

size_t kp_render_s16(kp_player* player, int16_t* out, size_t frames)
{
    // A null player or buffer renders nothing and returns 0.
    return player && out ? renderFrames(player->render, out, nullptr, frames) : 0;
}

size_t kp_render_f32(kp_player* player, float* out, size_t frames)
{
    return player && out ? renderFrames(player->render, nullptr, out, frames) : 0;
}

uint64_t kp_clipped_samples(const kp_player* player)
{
    return player ? player->render.clippedSamples : 0;
}

double kp_peak(const kp_player* player)
{
    // Dividing by 32768 makes a full-scale 16-bit peak read as 1.0.
    return player ? player->render.peak / 32768.0 : 0.0;
}

int kp_set_loops(kp_player* player, int loops)
{
    if (!player || loops < -1)
        return KP_ERROR_ARGUMENT;
    player->render.loops = loops;
    return KP_OK;
}

int kp_get_loops(const kp_player* player)
{
    return player ? player->render.loops : 0;
}

int64_t kp_duration_frames(kp_player* player)
{
    if (!player)
        return 0;
    const int32_t rate = player->player.sampleRate;
    // The length is worked out anew on each call, at the current rate, with longestPassFrames as
    // its cap.
    return songLengthFrames(player->module, rate, longestPassFrames(rate));
}

double kp_duration_seconds(kp_player* player)
{
    return player ? static_cast<double>(kp_duration_frames(player)) / player->player.sampleRate : 0.0;
}

int kp_seek_frame(kp_player* player, int64_t frame)
{
    if (!player || frame < 0)
        return KP_ERROR_ARGUMENT;
    seekFrame(player->render, frame);
    return KP_OK;
}

int kp_seek_seconds(kp_player* player, double seconds)
{
    // The negated test also refuses NaN; the 1e9 cap keeps seconds times the highest rate, about
    // 1.9e14, well inside llround's range.
    if (!player || !(seconds >= 0) || seconds > 1e9)
        return KP_ERROR_ARGUMENT;
    return kp_seek_frame(player, std::llround(seconds * player->player.sampleRate));
}

int kp_seek_order(kp_player* player, int order, int row)
{
    if (!player)
        return KP_ERROR_ARGUMENT;
    const int32_t rate = player->player.sampleRate;
    // The whole timeline is rebuilt on each call; the first time the order and row play is chosen,
    // and a row never reached is an argument error.
    const SongTimeline timeline = songTimeline(player->module, rate, longestPassFrames(rate));
    for (size_t i = 0; i < timeline.endRow; ++i)
        if (timeline.rows[i].order == order && timeline.rows[i].row == row)
            return kp_seek_frame(player, timeline.rows[i].firstFrame);
    return KP_ERROR_ARGUMENT;
}

} // extern "C"
