// xm_fixture.cpp: builds and loads the XM fixtures of xm_fixture.h.
#include "xm_fixture.h"

#include "app/resource_stream.h"
#include "music/playback.h"
#include "music/sequencer.h"
#include "platform/platform.h"

namespace {
constexpr int fixtureResourceId = 9305;
}

XmSong basicSong(int channels, int length)
{
    XmSong song;
    song.channelCount = channels;
    song.orders = {0};
    song.patterns.push_back(makeXmPattern(64, channels));
    XmInstrument& instrument = song.instruments.emplace_back();
    XmSample sample;
    for (int i = 0; i < length; ++i)
        sample.pcm.push_back(i % 100 - 50);
    instrument.samples.push_back(sample);
    return song;
}

Module* loadBytes(const std::vector<uint8_t>& bytes, SampleHook hook)
{
    static std::vector<uint8_t> held;
    held = bytes;
    platformRegisterResource(fixtureResourceId, held.data(), static_cast<int32_t>(held.size()));
    setFileCallbacks<openResource, closeResource, readResource, seekResource, tellResource>();
    return loadModule(resourceName(fixtureResourceId), hook);
}

Module* loadSong(const XmSong& song, SampleHook hook)
{
    return loadBytes(writeXm(song), hook);
}

PlayingSong::PlayingSong(const XmSong& song) : module(loadSong(song))
{
    if (module)
        startOfflinePlayback(module);
}

PlayingSong::~PlayingSong()
{
    freeModule(module);
}

void PlayingSong::ticks(int n)
{
    for (int i = 0; i < n; ++i)
        sequencerTick(module);
}

MusicChannel& PlayingSong::channel(int c)
{
    return musicChannels[c];
}
