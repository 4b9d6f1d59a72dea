// tick_trace.cpp: the tick trace. The sequencer's tick handler is wrapped, so each tick
// is seen as the block fill runs it, just before its frames are mixed.
#include "music/tick_trace.h"

#include "music/effects.h"
#include "music/mixer.h"
#include "music/output_ring.h"

#include <algorithm>
#include <cerrno>

namespace {

struct Observation {
    TickHandler tick;  // the sequencer's own handler
    int64_t tickStart; // first frame of the tick being run
    int64_t frames;    // ticks starting from here on are not observed
    TickObserver observe;
    void* context;
};
Observation observation;

void observedTick(Module* module)
{
    const int32_t tick = module->tick;
    observation.tick(module);
    if (observation.tickStart < observation.frames)
        observation.observe(module, tick, observation.context);
    observation.tickStart += std::max(1, module->samplesPerTick);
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

void writeTick(const Module* module, int32_t tick, void* context)
{
    TraceFile* file = static_cast<TraceFile*>(context);
    for (int c = 0; c < module->channelCount; ++c) {
        TrackView view;
        if (viewTrack(module, c, &view) &&
            std::fprintf(file->out, "%d %d %d %d %d %d %.3f %.2f %d %d\n", module->order, module->row, tick,
                         c, view.instrument, view.sample, view.frequency, view.volume, view.panning,
                         view.position) < 0)
            file->failed = true;
    }
}

} // namespace

bool viewTrack(const Module* module, int channel, TrackView* view)
{
    const MusicChannel& track = musicChannels[channel];
    const MixChannel& voice = *track.voice;
    if (!voice.sample)
        return false;
    view->instrument = track.instrument + 1;
    view->sample = sampleNumber(module, track);
    view->frequency = (voice.step + voice.stepFraction / 4294967296.0) * sampleRate;
    view->volume = tickVolume(&track) * (track.volumeEnvelope.value / 64.0) *
                   (track.fadeoutVolume / 65536.0) * (module->globalVolume / 64.0);
    view->panning = voice.panning;
    view->position = voice.position;
    return true;
}

void observeTicks(Module* module, int64_t frames, TickObserver observe, void* context)
{
    if (!startOfflinePlayback(module))
        return;
    observation = {module->tickHandler, 0, frames, observe, context};
    module->tickHandler = observedTick;
    for (int64_t done = 0; done < frames; done += blockFrames)
        renderNextBlock();
    module->tickHandler = observation.tick;
    stopPlayback(module);
}

bool writeTickTrace(Module* module, int64_t frames, const char* songName, std::FILE* out)
{
    const char* profile = module->profile.name ? module->profile.name : showProfile.name;
    TraceFile file{out, false};
    if (std::fprintf(out,
                     "# %s, profile %s, %.3f s\n# order row tick channel instrument sample frequency volume "
                     "pan position\n",
                     songName, profile, static_cast<double>(frames) / sampleRate) < 0)
        file.failed = true;
    observeTicks(module, frames, writeTick, &file);
    if (std::fflush(out) != 0 || std::ferror(out))
        file.failed = true;
    if (file.failed && errno == 0)
        errno = EIO;
    return !file.failed;
}
