// test_instruments.cpp: each pitched instrument of the song sounds at the pitch written
// in the pattern (a wrong cycle length or relativeNote would put a part out of tune with
// the others), and the instruments that must sustain do so until key-off.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "music/loader.h"
#include "music/output_ring.h"
#include "tools/songgen/instruments.h"
#include "tools/songgen/sample_synth.h"
#include "tools/songgen/score.h"

using namespace kelpplay;

namespace {

Player player; // the songs these tests play

// Renders `seconds` of one note of the instrument alone (the left channel).
std::vector<float> renderNote(songgen::InstrumentNumber instrument, const char* note, double seconds)
{
    XmSong song;
    song.channelCount = 1;
    song.orders = {0};
    song.patterns.push_back(makeXmPattern(64, 1));
    song.patterns[0].at(0, 0) = {songgen::noteNumber(note), instrument, 0, 0, 0};
    song.instruments = songgen::makeInstruments();
    const std::vector<uint8_t> bytes = writeXm(song);
    Module* module = loadModuleFromMemory(player, bytes.data(), bytes.size(), nullptr);
    std::vector<float> left;
    if (!module || !startOfflinePlayback(player, module)) {
        freeModule(player, module);
        return left;
    }
    while (left.size() < seconds * 44100) {
        const int16_t* block = renderNextBlock(player);
        for (int i = 0; i < player.blockFrames; ++i)
            left.push_back(block[2 * i]);
    }
    stopPlayback(player);
    freeModule(player, module);
    return left;
}

// The period in frames, near `expected`, at which the signal best matches itself.
double measuredPeriod(const std::vector<float>& signal, size_t from, double expected)
{
    double bestLag = 0, best = -1e300;
    const size_t span = 4096;
    for (int lag = static_cast<int>(expected * 0.8); lag <= static_cast<int>(expected * 1.25); ++lag) {
        double sum = 0;
        for (size_t i = from; i < from + span; ++i)
            sum += double(signal[i]) * signal[i + static_cast<size_t>(lag)];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}

} // namespace

TEST(Instruments, PitchedInstrumentsSoundTheWrittenNote)
{
    struct Case {
        songgen::InstrumentNumber instrument;
        const char* note;
        double hertz;
    };
    const Case cases[] = {
        {songgen::bass, "A-2", 110.0},  {songgen::pad, "A-4", 440.0},  {songgen::lead, "A-4", 440.0},
        {songgen::pluck, "A-4", 440.0}, {songgen::bell, "A-4", 440.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.instrument));
        // Measured from 0.3 s on, past every attack.
        std::vector<float> signal = renderNote(c.instrument, c.note, 0.45);
        ASSERT_GT(signal.size(), 19000u);
        const double expected = 44100.0 / c.hertz;
        const double period = measuredPeriod(signal, 13230, expected);
        EXPECT_NEAR(period / expected, 1.0, 0.015) << "period " << period << " frames";
    }
}

TEST(Instruments, SustainingInstrumentsHoldUntilKeyOff)
{
    // A second after the note, with no key-off, the held instruments still sound.
    for (songgen::InstrumentNumber instrument : {songgen::bass, songgen::pad, songgen::lead}) {
        std::vector<float> signal = renderNote(instrument, "A-3", 1.2);
        ASSERT_GT(signal.size(), 52000u);
        float loudest = 0;
        for (size_t i = 44100; i < 52000; ++i)
            loudest = std::max(loudest, std::fabs(signal[i]));
        EXPECT_GT(loudest, 1000.0f) << int(instrument);
    }
}

TEST(Instruments, TheKickFadesOutRatherThanStopping)
{
    // Cut off at full swing, the kick's end would click; its last 10 ms fall to silence.
    const std::vector<int32_t> pcm = songgen::makeInstruments()[songgen::kick - 1].samples[0].pcm;
    const size_t fade = static_cast<size_t>(0.010 * songgen::sampleRate);
    ASSERT_GT(pcm.size(), 2 * fade);
    int before = 0;
    for (size_t i = pcm.size() - 2 * fade; i < pcm.size() - fade; ++i)
        before = std::max(before, std::abs(pcm[i]));
    EXPECT_GT(before, 300) << "still sounding just before the fade";
    EXPECT_LE(std::abs(pcm.back()), before / 20);
}
