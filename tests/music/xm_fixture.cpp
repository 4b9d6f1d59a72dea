// xm_fixture.cpp: builds and loads the XM fixtures of xm_fixture.h.
#include "xm_fixture.h"

#include "music/effect_types.h"
#include "music/output_ring.h"
#include "music/sequencer.h"

using namespace kelpplay;

Player& testPlayer()
{
    static Player player;
    return player;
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

XmCell patternLoopCell(int count)
{
    return {0, 0, 0, EffectExtended, static_cast<uint8_t>(ExtendedPatternLoop << 4 | count)};
}

Module* loadBytes(const std::vector<uint8_t>& bytes, SampleHook hook)
{
    return loadModuleFromMemory(testPlayer(), bytes.data(), bytes.size(), hook);
}

Module* loadSong(const XmSong& song, SampleHook hook)
{
    return loadBytes(writeXm(song), hook);
}

PlayingSong::PlayingSong(const XmSong& song) : module(loadSong(song))
{
    if (module)
        startOfflinePlayback(testPlayer(), module);
}

PlayingSong::~PlayingSong()
{
    freeModule(testPlayer(), module);
}

void PlayingSong::ticks(int n)
{
    for (int i = 0; i < n; ++i)
        sequencerTick(testPlayer());
}

MusicChannel& PlayingSong::channel(int c)
{
    return testPlayer().musicChannels[c];
}
