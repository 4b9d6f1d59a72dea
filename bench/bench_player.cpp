// bench_player: the player's speed. The block fill on a 12-channel song like the show's, on
// a 32-channel stress song (every track retriggering, so all 64 voices sound) and on the
// loop worst case of the format (32 tracks of 1-sample loops at the highest step), reported
// as multiples of real time (counter realtime_x), and the time to load a song of the
// embedded song's size.
#include "music/loader.h"
#include "music/output_ring.h"
#include "tools/xm_writer/xm_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace kelpplay;

namespace {

XmSample toneSample(int length, bool sixteenBit, XmLoop loop, int seed)
{
    XmSample sample;
    sample.sixteenBit = sixteenBit;
    const double amplitude = sixteenBit ? 12000 : 60;
    for (int i = 0; i < length; ++i)
        sample.pcm.push_back(static_cast<int32_t>(amplitude * std::sin(i * (0.05 + 0.01 * seed)) +
                                                  amplitude / 3 * std::sin(i * 0.31)));
    sample.loop = loop;
    sample.loopStart = static_cast<uint32_t>(length / 4);
    sample.loopLength = static_cast<uint32_t>(length - length / 4);
    return sample;
}

XmInstrument instrument(int seed, XmLoop loop)
{
    XmInstrument in;
    in.samples.push_back(toneSample(2000 + 300 * seed, seed % 2 == 0, loop, seed));
    in.volumeEnvelope = {{{0, 64}, {8, 48}, {40, 20}, {80, 0}}, -1, 1, 0, 0, 1 | 2};
    in.fadeout = 300;
    return in;
}

// Patterns of rows x channels in which every `every`-th row of each track starts a note,
// with some vibrato, volume slides and arpeggios in between.
XmSong song(int channels, int patterns, int instruments, int every, XmLoop loop)
{
    XmSong s;
    s.channelCount = channels;
    for (int p = 0; p < patterns; ++p) {
        s.orders.push_back(static_cast<uint8_t>(p));
        XmPattern pattern = makeXmPattern(64, channels);
        for (int row = 0; row < 64; ++row)
            for (int c = 0; c < channels; ++c) {
                XmCell& cell = pattern.at(row, c);
                if ((row + c) % every == 0)
                    cell = {static_cast<uint8_t>(25 + (row * 7 + c * 5 + p) % 48),
                            static_cast<uint8_t>(1 + (c + p) % instruments), 0, 0, 0};
                else if (row % 3 == 1)
                    cell = {0, 0, 0, 4, 0x46};
                else if (row % 3 == 2)
                    cell = {0, 0, 0x62, 0, 0x37};
            }
        s.patterns.push_back(pattern);
    }
    for (int i = 0; i < instruments; ++i)
        s.instruments.push_back(instrument(i, loop));
    return s;
}

// 32 tracks each holding one note 127 semitones above C-4 (B-7 on a sample tuned 80
// semitones up) on a 1-sample loop: every output frame passes the loop almost 256 times.
XmSong oneSampleLoops(XmLoop loop)
{
    constexpr int channels = 32;
    XmSong s;
    s.channelCount = channels;
    s.orders = {0};
    s.patterns = {makeXmPattern(64, channels)};
    for (int c = 0; c < channels; ++c)
        s.patterns[0].at(0, c) = {96, 1, 0, 0, 0};
    XmSample sample;
    sample.pcm = {100, -100, 50};
    sample.loop = loop;
    sample.loopStart = 1;
    sample.loopLength = 1;
    sample.relativeNote = 80;
    s.instruments.emplace_back().samples.push_back(sample);
    return s;
}

Player& benchPlayer()
{
    static Player player;
    return player;
}

Module* load(const std::vector<uint8_t>& bytes)
{
    return loadModuleFromMemory(benchPlayer(), bytes.data(), bytes.size(), nullptr);
}

void fillBlocks(benchmark::State& state, const XmSong& fixture, const PlaybackProfile& profile = showProfile)
{
    const std::vector<uint8_t> bytes = writeXm(fixture);
    Module* module = load(bytes);
    if (module)
        module->profile = profile;
    Player& player = benchPlayer();
    if (!module || !startOfflinePlayback(player, module)) {
        state.SkipWithError("the fixture did not load");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderNextBlock(player));
        frames += player.blockFrames;
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(frames) / player.sampleRate, benchmark::Counter::kIsRate);
    freeModule(player, module);
}

// Argument ft2: 0 plays the show's profile, 1 FastTracker 2's.
const PlaybackProfile& profileArgument(const benchmark::State& state)
{
    return state.range(0) ? ft2Profile : showProfile;
}

void BM_FillBlock12Channels(benchmark::State& state)
{
    fillBlocks(state, song(12, 14, 12, 4, XmLoop::forward), profileArgument(state));
}
BENCHMARK(BM_FillBlock12Channels)->ArgName("ft2")->Arg(0)->Arg(1);

void BM_FillBlock32ChannelsStress(benchmark::State& state)
{
    fillBlocks(state, song(32, 4, 16, 1, XmLoop::pingPong), profileArgument(state));
}
BENCHMARK(BM_FillBlock32ChannelsStress)->ArgName("ft2")->Arg(0)->Arg(1);

void BM_FillBlockOneSamplePingPongLoops(benchmark::State& state)
{
    fillBlocks(state, oneSampleLoops(XmLoop::pingPong));
}
BENCHMARK(BM_FillBlockOneSamplePingPongLoops);

// The same with forward loops: the ping-pong case should stay within a small factor of it.
void BM_FillBlockOneSampleForwardLoops(benchmark::State& state)
{
    fillBlocks(state, oneSampleLoops(XmLoop::forward));
}
BENCHMARK(BM_FillBlockOneSampleForwardLoops);

void BM_LoadModule(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = writeXm(song(12, 14, 12, 4, XmLoop::forward));
    for (auto _ : state) {
        Module* module = load(bytes);
        benchmark::DoNotOptimize(module);
        freeModule(benchPlayer(), module);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadModule);

} // namespace

BENCHMARK_MAIN();
