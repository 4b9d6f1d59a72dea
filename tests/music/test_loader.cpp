// Tests of music/loader.cpp: XM parsing, the files it refuses, the repairs it makes, and
// that nothing stays allocated (AddressSanitizer's leak check) on any failure path.
#include "music/allocation.h"
#include "music/loader.h"
#include "music/playback.h"
#include "xm_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kelpplay;

namespace {

Player& player = testPlayer();

const Sample* firstSample(const Module* module, int instrument = 0)
{
    return module->instruments[instrument].samples[0];
}

// ---------------------------------------------------------------------------------------
// Refusals
// ---------------------------------------------------------------------------------------
struct RefusalCase {
    std::string name;
    std::function<void(XmSong&)> change;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, LoadGivesNull)
{
    XmSong song = basicSong();
    GetParam().change(song);
    EXPECT_EQ(loadSong(song), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, Refusal,
    ::testing::Values(RefusalCase{"NoChannels", [](XmSong& s) { s.channelCount = 0; }},
                      RefusalCase{"ThirtyThreeChannels", [](XmSong& s) { s.channelCount = 33; }},
                      RefusalCase{"SongLengthZero", [](XmSong& s) { s.rawSongLength = 0; }},
                      RefusalCase{"SongLength257", [](XmSong& s) { s.rawSongLength = 257; }},
                      RefusalCase{"Instruments129", [](XmSong& s) { s.rawInstrumentCount = 129; }},
                      RefusalCase{"Patterns257", [](XmSong& s) { s.rawPatternCount = 257; }},
                      RefusalCase{"SeventeenSamples",
                                  [](XmSong& s) { s.instruments[0].rawSampleCount = 17; }},
                      RefusalCase{"SeventeenSamplesInSecondInstrument",
                                  [](XmSong& s) {
                                      s.instruments.push_back(s.instruments[0]);
                                      s.instruments[1].rawSampleCount = 17;
                                  }},
                      RefusalCase{"TruncatedInsideId", [](XmSong& s) { s.truncateTo = 10; }},
                      RefusalCase{"EmptyFile", [](XmSong& s) { s.truncateTo = 0; }}),
    [](const auto& info) { return info.param.name; });

TEST(Loader, RefusesIdWhoseSeventeenthByteIsNotABlank)
{
    std::vector<uint8_t> bytes = writeXm(basicSong());
    bytes[16] = '_';
    EXPECT_EQ(loadBytes(bytes), nullptr);
    bytes[16] = ' ';
    ModuleGuard ok{loadBytes(bytes)};
    EXPECT_NE(ok.module, nullptr);
}

TEST(Loader, FromMemoryRefusesWhatItCannotAddressOrRead)
{
    const std::vector<uint8_t> bytes = writeXm(basicSong());
    EXPECT_EQ(loadModuleFromMemory(player, bytes.data(), size_t{INT32_MAX} + 1, nullptr), nullptr);
    EXPECT_EQ(loadModuleFromMemory(player, nullptr, bytes.size(), nullptr), nullptr);
    EXPECT_EQ(loadModuleFromMemory(player, bytes.data(), 0, nullptr), nullptr);
    ModuleGuard whole{loadModuleFromMemory(player, bytes.data(), bytes.size(), nullptr)};
    EXPECT_NE(whole.module, nullptr);
}

TEST(Loader, NullWhenNothingCanBeOpened)
{
    setFileCallbacks(player.fileCallbacks, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(loadModule(player, nullptr, nullptr), nullptr);
}

// A heap that refuses every allocation after the first `allocationsLeft` (-1: none), and
// counts the blocks it has out.
int allocationsLeft = -1;
int blocksOut = 0;
void* failingAlloc(size_t size)
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    ++blocksOut;
    return std::calloc(size, 1);
}
void countedRelease(void* block)
{
    if (block)
        --blocksOut;
    std::free(block);
}

// Every allocation the loader makes may fail: the load is refused as out of memory and
// nothing leaks.
TEST(Loader, EveryFailedAllocationRefusesTheFileCleanly)
{
    XmSong song = basicSong(4);
    song.orders = {0, 3};
    song.instruments.push_back(song.instruments[0]);
    song.instruments[1].samples[0].sixteenBit = true;
    int successes = 0;
    const std::vector<uint8_t> bytes = writeXm(song);
    player.memory = {failingAlloc, countedRelease};
    for (;; ++successes) {
        allocationsLeft = successes;
        LoadError error = LoadError::none;
        Module* module = loadModuleFromMemory(player, bytes.data(), bytes.size(), nullptr, &error);
        if (module) {
            freeModule(player, module);
            EXPECT_EQ(blocksOut, 0);
            break;
        }
        EXPECT_EQ(error, LoadError::outOfMemory);
        EXPECT_EQ(blocksOut, 0) << "after " << successes << " allocations";
        ASSERT_LT(successes, 100);
    }
    player.memory = {};
    EXPECT_GT(successes, 5);
}

// ---------------------------------------------------------------------------------------
// Header and patterns
// ---------------------------------------------------------------------------------------
TEST(Loader, ReadsTheHeader)
{
    XmSong song = basicSong(12);
    song.orders = {0, 0, 0};
    song.restartPosition = 1;
    song.defaultSpeed = 3;
    song.defaultBpm = 140;
    song.flags = 1;
    ModuleGuard guard{loadSong(song)};
    const Module* m = guard.module;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->songLength, 3);
    EXPECT_EQ(m->restartPosition, 1);
    EXPECT_EQ(m->channelCount, 12);
    EXPECT_EQ(m->instrumentCount, 1);
    EXPECT_EQ(m->flags, linearFrequencies);
    EXPECT_EQ(m->defaultSpeed, 3);
    EXPECT_EQ(m->defaultBpm, 140);
    EXPECT_EQ(m->initialGlobalVolume, 64);
    EXPECT_NE(m->tickHandler, nullptr);
}

TEST(Loader, RepairsRestartPositionAndBpm)
{
    XmSong song = basicSong();
    song.orders = {0, 0};
    song.restartPosition = 2;
    song.defaultBpm = 0;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    EXPECT_EQ(guard.module->restartPosition, 0);
    EXPECT_EQ(guard.module->defaultBpm, 32);
}

TEST(Loader, HeaderSizeFieldPlacesTheFirstPattern)
{
    XmSong song = basicSong();
    song.headerSizeOverride = 300;
    song.patterns[0].at(0, 0) = {49, 1, 0, 0, 0};
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    EXPECT_EQ(guard.module->patterns[0].cells[0].note, 49);
}

// Some trackers write pattern headers longer than the 9 bytes read; the cells follow the header.
TEST(Loader, PatternHeaderLengthPlacesTheCells)
{
    XmSong song = basicSong();
    song.orders = {0, 1};
    song.patterns.push_back(makeXmPattern(64, 1));
    for (XmPattern& pattern : song.patterns) {
        pattern.headerLength = 13;
        pattern.at(0, 0) = {49, 1, 0, 0, 0};
    }
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    EXPECT_EQ(guard.module->patterns[0].cells[0].note, 49);
    EXPECT_EQ(guard.module->patterns[1].cells[0].note, 49);
    EXPECT_EQ(guard.module->instruments[0].sampleCount, 1);
}

TEST(Loader, DecodesCells)
{
    XmSong song = basicSong(2);
    XmPattern& p = song.patterns[0];
    p.at(0, 0) = {49, 1, 0x40, 12, 0x20}; // all five: written unpacked-looking packed
    p.at(0, 1) = {0, 0, 0, 0, 0};         // 0x80 alone
    p.at(1, 0) = {0, 5, 0, 0, 0, true};   // unpacked, first byte 0: no note
    p.at(1, 1) = {97, 0, 0, 0, 0};        // key-off
    p.at(2, 0) = {98, 0, 0, 0, 0};        // beyond the notes: no note
    p.at(2, 1) = {3, 200, 0, 0, 0};       // instrument beyond 128: none
    p.at(3, 0) = {96, 128, 0xFF, 35, 0xFF, true};
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const PatternNote* c = guard.module->patterns[0].cells;
    auto same = [](const PatternNote& n, PatternNote e) {
        return n.note == e.note && n.instrument == e.instrument && n.volume == e.volume &&
               n.effect == e.effect && n.param == e.param;
    };
    EXPECT_TRUE(same(c[0], {49, 1, 0x40, 12, 0x20}));
    EXPECT_TRUE(same(c[1], {0, 0, 0, 0, 0}));
    EXPECT_TRUE(same(c[2], {0, 5, 0, 0, 0}));
    EXPECT_TRUE(same(c[3], {255, 0, 0, 0, 0}));
    EXPECT_TRUE(same(c[4], {0, 0, 0, 0, 0}));
    EXPECT_TRUE(same(c[5], {3, 0, 0, 0, 0}));
    EXPECT_TRUE(same(c[6], {96, 128, 0xFF, 35, 0xFF}));
}

TEST(Loader, PatternsMissingOrEmptyOrOutOfRangeBecomeEmptyRows)
{
    XmSong song = basicSong(3);
    song.orders = {0, 1, 2, 3, 5};
    song.patterns.push_back(makeXmPattern(32, 3));
    song.patterns[1].cells.clear();                          // packed size 0
    song.patterns.push_back(makeXmPattern(0, 3));            // no rows
    song.patterns[2].cells.assign(5, XmCell{1, 1, 0, 0, 0}); // data skipped by its size
    song.patterns.push_back(makeXmPattern(300, 3));          // too many rows
    song.patterns.push_back(makeXmPattern(8, 3));            // read after the bad ones
    song.patterns[4].at(7, 2) = {60, 1, 0, 0, 0};
    ModuleGuard guard{loadSong(song)};
    const Module* m = guard.module;
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->referencedPatternCount, 6);
    EXPECT_EQ(m->patternCount, 6);
    EXPECT_EQ(m->patterns[1].rowCount, 32);
    EXPECT_EQ(m->patterns[2].rowCount, 64);
    EXPECT_EQ(m->patterns[3].rowCount, 64);
    EXPECT_EQ(m->patterns[4].rowCount, 8);
    EXPECT_EQ(m->patterns[4].cells[7 * 3 + 2].note, 60);
    EXPECT_EQ(m->patterns[5].rowCount, 64);
    for (int p : {1, 2, 3, 5})
        for (int i = 0; i < m->patterns[p].rowCount * 3; ++i)
            ASSERT_EQ(m->patterns[p].cells[i].note, 0) << "pattern " << p;
}

// ---------------------------------------------------------------------------------------
// Instruments and envelopes
// ---------------------------------------------------------------------------------------
TEST(Loader, ReadsInstrumentFields)
{
    XmSong song = basicSong();
    XmInstrument& in = song.instruments[0];
    in.sampleMap[10] = 3;
    in.sampleMap[95] = 200;
    in.volumeEnvelope = {{{0, 64}, {17, 14}, {41, 29}}, -1, 1, 0, 2, 1 | 2 | 4};
    in.panningEnvelope = {{{0, 32}, {10, 0}}, -1, 0, 0, 1, 1};
    in.vibratoType = 1;
    in.vibratoSweep = 2;
    in.vibratoDepth = 3;
    in.vibratoRate = 4;
    in.fadeout = 40000; // doubled in 16 bits: wraps
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Instrument& i = guard.module->instruments[0];
    EXPECT_EQ(i.sampleCount, 1);
    EXPECT_EQ(i.sampleMap[10], 3);
    EXPECT_EQ(i.sampleMap[95], 200);
    EXPECT_EQ(i.volumePointCount, 3);
    EXPECT_EQ(i.volumeEnvelope[1].tick, 17);
    EXPECT_EQ(i.volumeEnvelope[2].value, 29);
    EXPECT_EQ(i.volumeSustain, 1);
    EXPECT_EQ(i.volumeLoopEnd, 2);
    EXPECT_EQ(i.volumeType, 7);
    EXPECT_EQ(i.panningPointCount, 2);
    EXPECT_EQ(i.panningType, 1);
    EXPECT_EQ(i.vibratoRate, 4);
    EXPECT_EQ(i.fadeout, static_cast<uint16_t>(80000));
    for (int slot = 1; slot < 16; ++slot)
        EXPECT_EQ(i.samples[slot], &emptySample);
}

struct EnvelopeRepairCase {
    std::string name;
    XmEnvelope envelope;
    uint8_t count;
    uint8_t type;
    uint8_t onePointType = 0; // what a profile that holds one-point envelopes plays
};

class EnvelopeRepair : public ::testing::TestWithParam<EnvelopeRepairCase> {};

TEST_P(EnvelopeRepair, KeepsTheEnvelopeInsideItsPoints)
{
    XmSong song = basicSong();
    song.instruments[0].volumeEnvelope = GetParam().envelope;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Instrument& i = guard.module->instruments[0];
    EXPECT_EQ(i.volumePointCount, GetParam().count);
    EXPECT_EQ(i.volumeType, GetParam().type);
    EXPECT_EQ(i.volumeOnePointType, GetParam().onePointType);
    for (int p = 0; p < 20; ++p)
        EXPECT_LE(i.volumeEnvelope[p].value, 64);
}

std::vector<XmEnvelopePoint> rising(int count)
{
    std::vector<XmEnvelopePoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<uint16_t>(i * 4), static_cast<uint16_t>(i * 300)});
    return points;
}

INSTANTIATE_TEST_SUITE_P(
    Loader, EnvelopeRepair,
    ::testing::Values(
        EnvelopeRepairCase{"Fine", {rising(3), -1, 1, 0, 2, 7}, 3, 7},
        EnvelopeRepairCase{"CountAbove12", {rising(12), 200, 1, 0, 11, 7}, 12, 7},
        EnvelopeRepairCase{"SustainOutside", {rising(3), -1, 3, 0, 2, 7}, 3, 5},
        EnvelopeRepairCase{"LoopEndOutside", {rising(3), -1, 1, 0, 3, 7}, 3, 3},
        EnvelopeRepairCase{"LoopStartOutside", {rising(3), -1, 1, 9, 2, 7}, 3, 3},
        EnvelopeRepairCase{"OnePoint", {rising(1), -1, 0, 0, 0, 1}, 1, 0, 1},
        EnvelopeRepairCase{"OnePointOff", {rising(1), -1, 0, 0, 0, 0}, 1, 0, 0},
        EnvelopeRepairCase{"TicksRunBackward", {{{0, 64}, {10, 32}, {5, 0}, {20, 0}}, -1, 0, 0, 0, 1}, 2, 1},
        EnvelopeRepairCase{"BackwardAtSecondPoint", {{{10, 64}, {5, 0}}, -1, 0, 0, 0, 1}, 1, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST(Loader, InstrumentWithoutSamplesIsPlacedByItsHeaderSize)
{
    XmSong song = basicSong();
    XmInstrument empty;
    empty.headerSizeOverride = 100;
    song.instruments.insert(song.instruments.begin(), empty);
    song.instruments[1].samples[0].volume = 33;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    EXPECT_EQ(guard.module->instruments[0].sampleCount, 0);
    for (const Sample* slot : guard.module->instruments[0].samples)
        EXPECT_EQ(slot, &emptySample);
    EXPECT_EQ(firstSample(guard.module, 1)->volume, 33);
}

// ---------------------------------------------------------------------------------------
// Samples
// ---------------------------------------------------------------------------------------
TEST(Loader, DecodesEightBitDeltasAndSampleFields)
{
    XmSong song = basicSong();
    XmSample& s = song.instruments[0].samples[0];
    s.pcm = {1, 2, 3, -128, 127};
    s.volume = 40;
    s.finetune = -14;
    s.panning = 200;
    s.relativeNote = -12;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Sample* sample = firstSample(guard.module);
    ASSERT_EQ(sample->length, 5u);
    const int16_t expected[] = {256, 512, 768, -32768, 32512, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(sample->data[i], expected[i]) << i;
    EXPECT_EQ(sample->bits, 16);
    EXPECT_EQ(sample->loopMode, LoopNone);
    EXPECT_EQ(sample->loopStart, 0);
    EXPECT_EQ(sample->loopLength, 5);
    EXPECT_EQ(sample->volume, 40);
    EXPECT_EQ(sample->finetune, -14);
    EXPECT_EQ(sample->panning, 200u);
    EXPECT_EQ(sample->relativeNote, -12);
}

TEST(Loader, DecodesSixteenBitData)
{
    XmSong song = basicSong();
    XmSample& s = song.instruments[0].samples[0];
    s.sixteenBit = true;
    s.pcm = {-32768, 32767, 0, 1234, -1};
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Sample* sample = firstSample(guard.module);
    ASSERT_EQ(sample->length, 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sample->data[i], s.pcm[static_cast<size_t>(i)]);
}

struct SampleLoopCase {
    std::string name;
    int length;
    bool sixteenBit;
    int typeByte;
    uint32_t loopStart, loopLength; // in samples as written
    int64_t rawLengthBytes;
    uint8_t mode;
    int32_t start, loopLen;
    uint32_t loadedLength;
};

class SampleLoop : public ::testing::TestWithParam<SampleLoopCase> {};

TEST_P(SampleLoop, LoadsLoopAndLength)
{
    const SampleLoopCase& c = GetParam();
    XmSong song = basicSong(1, c.length);
    XmSample& s = song.instruments[0].samples[0];
    s.sixteenBit = c.sixteenBit;
    s.typeOverride = c.typeByte;
    s.loopStart = c.loopStart;
    s.loopLength = c.loopLength;
    s.rawLengthBytes = c.rawLengthBytes;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Sample* sample = firstSample(guard.module);
    EXPECT_EQ(sample->loopMode, c.mode);
    EXPECT_EQ(sample->loopStart, c.start);
    EXPECT_EQ(sample->loopLength, c.loopLen);
    EXPECT_EQ(sample->length, c.loadedLength);
    EXPECT_LE(int64_t{sample->loopStart} + sample->loopLength, int64_t{sample->length});
}

INSTANTIATE_TEST_SUITE_P(
    Loader, SampleLoop,
    ::testing::Values(
        SampleLoopCase{"Forward", 100, false, 1, 10, 20, -1, LoopForward, 10, 20, 100},
        SampleLoopCase{"TypeThreeIsPingPong", 100, false, 3, 10, 20, -1, LoopPingPong, 10, 20, 100},
        SampleLoopCase{"SixteenBitNoLoop", 100, true, 0x10, 10, 20, -1, LoopNone, 0, 100, 100},
        SampleLoopCase{"ForwardOfLengthZero", 100, false, 1, 10, 0, -1, LoopNone, 0, 100, 100},
        SampleLoopCase{"SixteenBitBytesHalved", 1000, true, 0x11, 100, 300, -1, LoopForward, 100, 300, 1000},
        SampleLoopCase{"LoopPastEndCut", 100, false, 1, 50, 100, -1, LoopForward, 50, 50, 100},
        SampleLoopCase{"LoopStartPastEndOff", 100, false, 2, 100, 5, -1, LoopNone, 0, 100, 100},
        SampleLoopCase{"HugeLoopCut", 100, false, 1, 0x7FFFFFF0, 0x7FFFFFF0, -1, LoopNone, 0, 100, 100},
        SampleLoopCase{"LengthBeyondDataCut", 100, false, 1, 10, 200, 0xFFFFFFF0, LoopForward, 10, 90, 100},
        SampleLoopCase{"OddSixteenBitLength", 10, true, 0x10, 0, 0, 19, LoopNone, 0, 9, 9}),
    [](const auto& info) { return info.param.name; });

TEST(Loader, LoopGuardIsWhatPlaybackContinuesWith)
{
    XmSong song = basicSong(1, 40);
    song.instruments[0].samples.push_back(song.instruments[0].samples[0]);
    song.instruments[0].samples[0].loop = XmLoop::forward;
    song.instruments[0].samples[1].loop = XmLoop::pingPong;
    for (XmSample& s : song.instruments[0].samples) {
        s.loopStart = 10;
        s.loopLength = 20;
    }
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Sample* forward = guard.module->instruments[0].samples[0];
    const Sample* pingPong = guard.module->instruments[0].samples[1];
    EXPECT_EQ(forward->data[30], forward->data[10]);
    EXPECT_EQ(pingPong->data[30], pingPong->data[29]);
    EXPECT_NE(forward->data[30], forward->data[29]);
}

TEST(Loader, SampleCutToTheDataLeftInATruncatedFile)
{
    XmSong song = basicSong(1, 1000);
    const size_t full = writeXm(song).size();
    song.truncateTo = static_cast<int64_t>(full) - 400;
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    const Sample* sample = firstSample(guard.module);
    EXPECT_EQ(sample->length, 600u);
    EXPECT_EQ(sample->loopLength, 600);
}

TEST(Loader, ZeroLengthSampleHasNoData)
{
    XmSong song = basicSong(1, 0);
    ModuleGuard guard{loadSong(song)};
    ASSERT_NE(guard.module, nullptr);
    EXPECT_EQ(firstSample(guard.module)->data, nullptr);
    EXPECT_EQ(firstSample(guard.module)->length, 0u);
}

struct HookCall {
    int32_t fileBytes, bits, instrument, sample;
};
std::vector<HookCall> hookCalls;

void recordingHook(void* buffer, int32_t fileBytes, int32_t bits, int32_t instrument, int32_t sample)
{
    hookCalls.push_back({fileBytes, bits, instrument, sample});
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i < fileBytes; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
}

TEST(Loader, SampleHookReplacesReadingAndDecoding)
{
    XmSong song = basicSong(1, 4);
    XmInstrument second = song.instruments[0];
    second.samples.push_back(second.samples[0]);
    second.samples[1].sixteenBit = true;
    song.instruments.push_back(second);
    hookCalls.clear();
    ModuleGuard guard{loadSong(song, recordingHook)};
    ASSERT_NE(guard.module, nullptr);
    ASSERT_EQ(hookCalls.size(), 3u);
    EXPECT_EQ(hookCalls[2].fileBytes, 8);
    EXPECT_EQ(hookCalls[2].bits, 16);
    EXPECT_EQ(hookCalls[2].instrument, 1);
    EXPECT_EQ(hookCalls[2].sample, 1);
    const Sample* eight = firstSample(guard.module);
    EXPECT_EQ(eight->data[0], 256);
    EXPECT_EQ(eight->data[3], 4 * 256); // not delta-decoded
    const Sample* sixteen = guard.module->instruments[1].samples[1];
    EXPECT_EQ(sixteen->data[0], 0x0201);
    EXPECT_EQ(sixteen->data[3], 0x0807);
}

TEST(Loader, FreeModuleOfNullIsFalse)
{
    EXPECT_FALSE(freeModule(player, nullptr));
}

} // namespace
