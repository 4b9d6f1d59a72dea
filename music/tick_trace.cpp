// tick_trace.cpp: the tick trace. The player's tick observer sees each tick as the block
// fill runs it, just before its frames are mixed.
#include "music/tick_trace.h"

#include "music/effects.h"
#include "music/mixer.h"
#include "music/output_ring.h"

#include <algorithm>
#include <cerrno>

namespace kelpplay {

namespace {

// Counts the ticks' first frames, so that only ticks starting within the frames are seen.
struct Observation {
    int64_t tickStart; // first frame of the tick being run
    int64_t frames;    // ticks starting from here on are not observed
    void (*observe)(const Player& player, int32_t tick, void* context);
    void* context;
};

void observedTick(const Player& player, int32_t tick, int32_t, void* context)
{
    auto* observation = static_cast<Observation*>(context);
    if (observation->tickStart < observation->frames)
        observation->observe(player, tick, observation->context);
    observation->tickStart += std::max(1, player.playingModule->samplesPerTick);
}

int sampleNumber(const Module* module, const MusicChannel& channel)
{
    if (channel.instrument >= module->instrumentCount)
        return 0;
    const Instrument& instrument = module->instruments[channel.instrument];
    for (int s = 0; s < instrument.sampleCount; ++s)
        if (instrument.samples[s] == channel.voice->sample)
            return s + 1;
    return 0;
}

struct TraceFile {
    std::FILE* out;
    bool failed;
};

void writeTick(const Player& player, int32_t tick, void* context)
{
    TraceFile* file = static_cast<TraceFile*>(context);
    const Module* module = player.playingModule;
    for (int c = 0; c < module->channelCount; ++c) {
        TrackView view;
        if (viewTrack(player, c, &view) &&
            std::fprintf(file->out, "%d %d %d %d %d %d %.3f %.2f %d %d\n", module->order, module->row, tick,
                         c, view.instrument, view.sample, view.frequency, view.volume, view.panning,
                         view.position) < 0)
            file->failed = true;
    }
}

} // namespace

bool viewTrack(const Player& player, int channel, TrackView* view)
{
    const Module* module = player.playingModule;
    const MusicChannel& track = player.musicChannels[channel];
    const MixChannel& voice = *track.voice;
    if (!voice.sample)
        return false;
    view->instrument = track.instrument + 1;
    view->sample = sampleNumber(module, track);
    view->frequency = (voice.step + voice.stepFraction / 4294967296.0) * player.sampleRate;
    view->volume = tickVolume(&track) * (track.volumeEnvelope.value / 64.0) *
                   (track.fadeoutVolume / 65536.0) * (module->globalVolume / 64.0);
    view->panning = voice.panning;
    view->position = voice.position;
    return true;
}

void observeTicks(Player& player, Module* module, int64_t frames,
                  void (*observe)(const Player& player, int32_t tick, void* context), void* context)
{
    if (!startOfflinePlayback(player, module))
        return;
    Observation observation{0, frames, observe, context};
    player.tickHooks = {nullptr, observedTick, &observation};
    for (int64_t done = 0; done < frames; done += player.blockFrames)
        renderNextBlock(player);
    player.tickHooks = {};
    stopPlayback(player);
}

bool writeTickTrace(Player& player, Module* module, int64_t frames, const char* songName, std::FILE* out)
{
    const char* profile = module->profile.name ? module->profile.name : showProfile.name;
    TraceFile file{out, false};
    if (std::fprintf(out,
                     "# %s, profile %s, %.3f s\n# order row tick channel instrument sample frequency volume "
                     "pan position\n",
                     songName, profile, static_cast<double>(frames) / player.sampleRate) < 0)
        file.failed = true;
    observeTicks(player, module, frames, writeTick, &file);
    if (std::fflush(out) != 0 || std::ferror(out))
        file.failed = true;
    if (file.failed && errno == 0)
        errno = EIO;
    return !file.failed;
}

} // namespace kelpplay
