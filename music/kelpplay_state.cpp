// kelpplay_state.cpp: what the C interface tells of the module and of where it plays.
#include "music/kelpplay_player.h"
#include "music/tick_trace.h"

using namespace kelpplay;

namespace {

// Installed as render.onTick by kp_set_tick_callback. The context is the kp_player itself, so each
// tick hands the user's callback that player and the tickUser pointer stored beside it.
void runTickCallback(void* context)
{
    const kp_player* player = static_cast<const kp_player*>(context);
    player->tickCallback(player, player->tickUser);
}

// Instrument numbers here start at 1, so 1 reads instruments[0] and instrumentCount reads the last
// one. A null player, 0, a negative number or anything above instrumentCount gives null.
const Instrument* instrumentOf(const kp_player* player, int instrument)
{
    if (!player || instrument < 1 || instrument > player->module->instrumentCount)
        return nullptr;
    return &player->module->instruments[instrument - 1];
}

} // namespace

extern "C" {

int kp_get_position(const kp_player* player, kp_position* position)
{
    if (!player || !position)
        return KP_ERROR_ARGUMENT;
    const FrameRender& render = player->render;
    // While the render is inside a tick, the frame reported is the frame where that tick started;
    // otherwise it is the render's own frame. Seconds are that frame over the sample rate, so
    // frame 66150 at 44100 Hz gives 1.5.
    const TickStart tick = renderPosition(render);
    const int64_t frame = render.inTick ? tick.frame : render.frame;
    *position = {tick.order,
                 tick.pattern,
                 tick.row,
                 tick.tick,
                 render.pass,
                 frame,
                 static_cast<double>(frame) / player->player.sampleRate};
    return KP_OK;
}

int kp_get_channel(const kp_player* player, int channel, kp_channel_state* state)
{
    if (!player || !state || channel < 0 || channel >= player->module->channelCount)
        return KP_ERROR_ARGUMENT;
    const MusicChannel& track = player->player.musicChannels[channel];
    *state = {};
    // A period of 0 means nothing sounds on the channel, reported as note -1.
    state->note = track.notePeriod != 0 ? track.note : -1;
    TrackView view;
    // Without a view the state stays zeroed with active 0, apart from note and instrument. The
    // instrument is given 1-based from the channel's stored index, or 0 when no note period is
    // set.
    if (!viewTrack(player->player, channel, &view)) {
        state->instrument = track.notePeriod != 0 ? track.instrument + 1 : 0;
        return KP_OK;
    }
    state->active = 1;
    state->instrument = view.instrument;
    state->sample = view.sample;
    state->volume = view.volume;
    state->pan = view.panning;
    state->frequency = view.frequency;
    state->position = view.position;
    return KP_OK;
}

int kp_set_tick_callback(kp_player* player, kp_tick_callback callback, void* user)
{
    if (!player)
        return KP_ERROR_ARGUMENT;
    player->tickCallback = callback;
    player->tickUser = user;
    // A null callback removes the trampoline, so the render never calls through an empty
    // tickCallback. The context is set either way.
    player->render.onTick = callback ? runTickCallback : nullptr;
    player->render.onTickContext = player;
    return KP_OK;
}

int kp_get_module_info(const kp_player* player, kp_module_info* info)
{
    if (!player || !info)
        return KP_ERROR_ARGUMENT;
    const Module& module = *player->module;
    // Instruments with no samples add nothing to the total.
    int samples = 0;
    for (int i = 0; i < module.instrumentCount; ++i)
        samples += module.instruments[i].sampleCount;
    *info = {player->title,       player->tracker,        module.version,
             module.channelCount, module.songLength,      module.restartPosition,
             module.patternCount, module.instrumentCount, samples,
             module.defaultSpeed, module.defaultBpm,      (module.flags & linearFrequencies) != 0};
    return KP_OK;
}

const char* kp_instrument_name(const kp_player* player, int instrument)
{
    const Instrument* found = instrumentOf(player, instrument);
    return found ? found->name : nullptr;
}

int kp_instrument_samples(const kp_player* player, int instrument)
{
    const Instrument* found = instrumentOf(player, instrument);
    return found ? found->sampleCount : -1;
}

const char* kp_sample_name(const kp_player* player, int instrument, int sample)
{
    const Instrument* found = instrumentOf(player, instrument);
    // Sample numbers also start at 1 and must lie within this instrument's sampleCount.
    if (!found || sample < 1 || sample > found->sampleCount)
        return nullptr;
    return found->samples[sample - 1]->name;
}

} // extern "C"
