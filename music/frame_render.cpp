// frame_render.cpp: the song handed out frame by frame from whole blocks.
#include "music/frame_render.h"

#include "music/mixer.h"
#include "music/output_ring.h"
#include "music/pcm.h"

#include <algorithm>
#include <cmath>

namespace kelpplay {

namespace {

// Two blocks: one handed out while nothing else needs the ring.
constexpr int32_t renderBufferMs = 20;

// A row that the song comes back to in a state it played it in ends a pass; a loop plays on
// from there as a new pass, or the song ends.
bool beforeTick(Player& player, int32_t blockFrame, void* context)
{
    FrameRender& render = *static_cast<FrameRender*>(context);
    int32_t order = 0;
    int32_t row = 0;
    if (!startsRow(player.playingModule, &order, &row) || render.states->add(player, order, row))
        return true;
    if (render.loops >= 0 && render.pass >= render.loops)
        return false;
    render.pass += 1;
    render.passStart = render.blockStart + blockFrame;
    render.states->clear();
    render.states->add(player, order, row);
    return true;
}

void afterTick(const Player& player, int32_t tick, int32_t blockFrame, void* context)
{
    FrameRender& render = *static_cast<FrameRender*>(context);
    const Module* module = player.playingModule;
    render.blockTicks.push_back({render.blockStart + blockFrame, module->order,
                                 module->orderTable[module->order], module->row, tick});
    if (render.onTick) {
        render.inTick = true;
        render.onTick(render.onTickContext);
        render.inTick = false;
    }
}

// Fills the next block (unheard: its voices only move on); false when the song has ended.
bool nextBlock(FrameRender& render, bool unheard = false)
{
    if (render.ended)
        return false;
    Player& player = *render.player;
    if (!render.blockTicks.empty())
        render.tickBefore = render.blockTicks.back();
    render.blockTicks.clear();
    render.blockStart += render.blockLength;
    const int32_t block = player.writeBlock.load(std::memory_order_relaxed);
    player.unheard = unheard;
    fillBlock(player);
    player.unheard = false;
    render.blockFrames = player.mixBuffer + 2 * static_cast<ptrdiff_t>(block) * player.blockFrames;
    render.blockLength = player.blockFrames;
    render.blockOffset = 0;
    if (player.songEndFrame >= 0) {
        render.blockLength = player.songEndFrame;
        render.ended = true;
    }
    // A pass that never comes back to a played row ends after the longest pass: the song
    // ends there, or a loop plays on, and the next pass ends where the song comes back to a
    // row either pass played.
    const int64_t passEnd = render.passStart + longestPassFrames(player.sampleRate);
    if (!render.ended && render.blockStart + render.blockLength >= passEnd) {
        if (render.loops < 0 || render.pass < render.loops) {
            render.pass += 1;
            render.passStart = passEnd;
        } else {
            render.blockLength = static_cast<int32_t>(std::max<int64_t>(0, passEnd - render.blockStart));
            render.ended = true;
        }
    }
    return render.blockLength > 0;
}

// The frames as heard: the master gain and the stereo separation on the mixed frames.
void shapeFrames(const MixSettings& mix, float* frames, int32_t count)
{
    if (mix.stereoSeparation != 100) {
        const float width = static_cast<float>(mix.stereoSeparation) / 100.0f;
        for (int32_t i = 0; i < count; ++i) {
            const float mid = 0.5f * (frames[2 * i] + frames[2 * i + 1]);
            const float side = 0.5f * (frames[2 * i] - frames[2 * i + 1]) * width;
            frames[2 * i] = mid + side;
            frames[2 * i + 1] = mid - side;
        }
    }
    if (mix.gain != 1.0f)
        for (int32_t i = 0; i < 2 * count; ++i)
            frames[i] *= mix.gain;
}

void measureFrames(FrameRender& render, const float* frames, int32_t count)
{
    float peak = render.peak;
    uint64_t clipped = 0;
    for (int32_t i = 0; i < 2 * count; ++i) {
        const float magnitude = std::fabs(frames[i]);
        peak = std::max(peak, magnitude);
        // What rounds past the 16-bit range.
        clipped += frames[i] >= 32767.5f || frames[i] < -32768.5f;
    }
    render.peak = peak;
    render.clippedSamples += clipped;
}

void handOut(FrameRender& render, int16_t* pcm, float* floats, int32_t count)
{
    constexpr int32_t chunk = 256;
    float shaped[2 * chunk];
    for (int32_t done = 0; done < count; done += chunk) {
        const int32_t n = std::min(chunk, count - done);
        const float* source = render.blockFrames + 2 * static_cast<ptrdiff_t>(render.blockOffset + done);
        std::copy(source, source + 2 * n, shaped);
        shapeFrames(render.player->mix, shaped, n);
        measureFrames(render, shaped, n);
        if (pcm)
            convertToPcm16(pcm + 2 * done, shaped, n);
        else
            for (int32_t i = 0; i < 2 * n; ++i)
                floats[2 * done + i] = shaped[i] * (1.0f / 32768.0f);
    }
}

void resetRender(FrameRender& render)
{
    render.pass = 0;
    render.passStart = 0;
    render.states->clear();
    render.blockFrames = nullptr;
    render.blockStart = 0;
    render.blockLength = 0;
    render.blockOffset = 0;
    render.ended = false;
    render.frame = 0;
    render.blockTicks.clear();
    render.tickBefore = {};
    render.clippedSamples = 0;
    render.peak = 0;
}

} // namespace

bool startFrameRender(FrameRender& render, Player& player, Module* module)
{
    render.player = &player;
    render.module = module;
    if (!render.states)
        render.states = std::make_unique<PlayedStates>();
    resetRender(render);
    player.bufferMs = renderBufferMs;
    if (!startOfflinePlayback(player, module))
        return false;
    render.tickBefore.pattern = module->orderTable[0];
    player.tickHooks = {beforeTick, afterTick, &render};
    return true;
}

void stopFrameRender(FrameRender& render)
{
    if (!render.player)
        return;
    render.player->tickHooks = {};
    stopPlayback(*render.player);
}

size_t renderFrames(FrameRender& render, int16_t* pcm, float* floats, size_t frames)
{
    size_t written = 0;
    while (written < frames && render.player && render.player->playingModule) {
        if (render.blockOffset == render.blockLength && !nextBlock(render))
            break;
        const int32_t count =
            static_cast<int32_t>(std::min<size_t>(render.blockLength - render.blockOffset, frames - written));
        handOut(render, pcm ? pcm + 2 * written : nullptr, floats ? floats + 2 * written : nullptr, count);
        render.blockOffset += count;
        render.frame += count;
        written += static_cast<size_t>(count);
    }
    return written;
}

void seekFrame(FrameRender& render, int64_t target)
{
    if (!render.player || !render.player->playingModule)
        return;
    if (target < render.frame && !startFrameRender(render, *render.player, render.module))
        return;
    while (render.frame < target) {
        // A block that ends before the target is only played through, not heard.
        const int64_t nextStart = render.blockStart + render.blockLength;
        const bool unheard = nextStart + render.player->blockFrames <= target;
        if (render.blockOffset == render.blockLength && !nextBlock(render, unheard))
            return;
        const int32_t count = static_cast<int32_t>(
            std::min<int64_t>(render.blockLength - render.blockOffset, target - render.frame));
        render.blockOffset += count;
        render.frame += count;
    }
}

bool replayToCurrentFrame(FrameRender& render)
{
    const int64_t target = render.frame;
    if (!startFrameRender(render, *render.player, render.module))
        return false;
    seekFrame(render, target);
    return true;
}

TickStart renderPosition(const FrameRender& render)
{
    if (render.inTick && !render.blockTicks.empty())
        return render.blockTicks.back();
    TickStart position = render.tickBefore;
    for (const TickStart& tick : render.blockTicks)
        if (tick.frame <= render.frame)
            position = tick;
    return position;
}

} // namespace kelpplay
