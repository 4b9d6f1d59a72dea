// make_fixtures: writes the small XM files that compare.py plays with xmrender and with
// reference players, one file per effect family. Every file has one instrument with a
// looped sine (so that pitch can be measured) and plays a few seconds.
#include "music/effect_types.h"
#include "tools/xm_writer/xm_writer.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace kelpplay;

namespace {

XmCell fx(uint8_t effect, uint8_t param, uint8_t note = 0, uint8_t volume = 0)
{
    return {note, static_cast<uint8_t>(note && note != 97 ? 1 : 0), volume, effect, param};
}

XmCell ext(uint8_t sub, uint8_t y, uint8_t note = 0)
{
    return fx(EffectExtended, static_cast<uint8_t>(sub << 4 | y), note);
}

// One channel, `rows` rows, a 16-bit looped sine of 64 samples a period (C-4 plays 130.7 Hz).
XmSong sineSong(int rows, bool linear = true)
{
    XmSong song;
    song.flags = linear ? 1 : 0;
    song.orders = {0};
    song.patterns.push_back(makeXmPattern(rows, 1));
    XmInstrument& instrument = song.instruments.emplace_back();
    XmSample sample;
    sample.sixteenBit = true;
    for (int i = 0; i < 64 * 64; ++i)
        sample.pcm.push_back(static_cast<int32_t>(16000 * std::sin(i * 2 * 3.14159265358979 / 64)));
    sample.loop = XmLoop::forward;
    sample.loopLength = static_cast<uint32_t>(sample.pcm.size());
    instrument.samples.push_back(sample);
    return song;
}

// The same sine unlooped and 16 periods long, for sample offsets.
XmSong shortSineSong(int rows)
{
    XmSong song = sineSong(rows);
    XmSample& sample = song.instruments[0].samples[0];
    sample.pcm.resize(64 * 160);
    sample.loop = XmLoop::none;
    sample.loopLength = 0;
    return song;
}

void put(XmSong& song, int row, XmCell cell, int pattern = 0, int channel = 0)
{
    song.patterns[static_cast<size_t>(pattern)].at(row, channel) = cell;
}

XmSong amigaTable()
{
    XmSong song = sineSong(32, false);
    const uint8_t notes[] = {49, 53, 56, 61, 37, 73};
    for (int i = 0; i < 6; ++i)
        put(song, 2 * i, fx(0, 0, notes[i]));
    put(song, 12, fx(EffectArpeggio, 0x47, 49));
    put(song, 13, fx(EffectArpeggio, 0x47));
    put(song, 14, fx(EffectPortamentoUp, 0x08, 49));
    put(song, 15, fx(EffectPortamentoUp, 0x08));
    put(song, 16, fx(EffectPortamentoDown, 0x10));
    put(song, 18, fx(EffectTonePortamento, 0x20, 61));
    put(song, 19, fx(EffectTonePortamento, 0x00));
    put(song, 20, fx(EffectVibrato, 0x48, 49));
    put(song, 21, fx(EffectVibrato, 0x00));
    put(song, 22, ext(ExtendedFinetune, 0xC, 49));
    put(song, 24, ext(ExtendedFinePortamentoUp, 0x8));
    put(song, 25, fx(EffectExtraFinePortamento, 0x2F));
    song.instruments[0].samples[0].finetune = 32;
    put(song, 26, fx(0, 0, 49));
    put(song, 28, fx(EffectArpeggio, 0x0C, 97 - 2)); // arpeggio near the table's top
    put(song, 29, fx(EffectArpeggio, 0x0C));
    put(song, 30, fx(EffectSpeedTempo, 5, 49)); // arpeggio's order at another speed
    put(song, 31, fx(EffectArpeggio, 0x47));
    return song;
}

XmSong speedTempo()
{
    XmSong song = sineSong(32);
    for (int row = 0; row < 32; row += 2)
        put(song, row, fx(EffectSpeedTempo, row % 4 ? 3 : 9, 49));
    put(song, 16, fx(EffectSpeedTempo, 0x50, 49));
    put(song, 24, fx(EffectSpeedTempo, 0xA0, 49));
    put(song, 28, fx(EffectSpeedTempo, 0x00, 49));
    return song;
}

XmSong volumeSlides()
{
    XmSong song = sineSong(48);
    put(song, 0, fx(EffectSetVolume, 0x40, 49));
    put(song, 2, {0, 0, 0x84, 0, 0});
    put(song, 4, {0, 0, 0x63, 0, 0});
    put(song, 6, fx(EffectVolumeSlide, 0x03));
    put(song, 7, fx(EffectVolumeSlide, 0x00));
    put(song, 8, ext(ExtendedFineVolumeDown, 0x4));
    put(song, 9, ext(ExtendedFineVolumeDown, 0x0));
    put(song, 10, ext(ExtendedFineVolumeUp, 0x8));
    put(song, 11, fx(EffectVolumeSlide, 0x20));
    put(song, 14, fx(EffectGlobalVolume, 0x20));
    put(song, 16, fx(EffectGlobalVolumeSlide, 0x02));
    put(song, 17, fx(EffectGlobalVolumeSlide, 0x00));
    put(song, 20, fx(EffectGlobalVolumeSlide, 0x30));
    put(song, 22, fx(EffectSetVolume, 0x50, 49));
    put(song, 24, ext(ExtendedNoteCut, 3));
    put(song, 26, fx(EffectSetVolume, 0x40));
    put(song, 28, ext(ExtendedNoteCut, 0, 49));
    put(song, 30, fx(0, 0, 49));
    put(song, 32, fx(EffectTonePortamentoVolumeSlide, 0x04, 61));
    put(song, 33, fx(EffectTonePortamentoVolumeSlide, 0x00));
    put(song, 34, fx(EffectVibratoVolumeSlide, 0x40));
    put(song, 35, fx(EffectVibrato, 0x48));
    put(song, 36, fx(EffectVibratoVolumeSlide, 0x00));
    put(song, 38, fx(EffectPanningSlide, 0x08));
    put(song, 39, fx(EffectPanningSlide, 0x80));
    return song;
}

XmSong tremoloTremor()
{
    XmSong song = sineSong(40);
    put(song, 0, fx(EffectTremolo, 0x48, 49, 0x30));
    for (int row = 1; row < 8; ++row)
        put(song, row, fx(EffectTremolo, 0x00));
    put(song, 8, ext(ExtendedTremoloWaveform, 1));
    for (int row = 9; row < 16; ++row)
        put(song, row, fx(EffectTremolo, 0x00));
    put(song, 16, ext(ExtendedTremoloWaveform, 2));
    for (int row = 17; row < 24; ++row)
        put(song, row, fx(EffectTremolo, 0x00));
    put(song, 24, fx(EffectTremor, 0x21, 49));
    for (int row = 25; row < 32; ++row)
        put(song, row, fx(EffectTremor, 0x00));
    put(song, 32, ext(ExtendedVibratoWaveform, 2, 49));
    for (int row = 33; row < 40; ++row)
        put(song, row, fx(EffectVibrato, 0x68));
    return song;
}

XmSong sampleOffset()
{
    XmSong song = shortSineSong(24);
    put(song, 0, fx(EffectSampleOffset, 0x10, 49));
    put(song, 4, fx(EffectSampleOffset, 0x00, 49));
    put(song, 8, fx(EffectSampleOffset, 0x26, 49));
    put(song, 12, fx(EffectSampleOffset, 0x30, 49)); // past the end
    put(song, 16, fx(0, 0, 49));
    put(song, 20, fx(EffectSampleOffset, 0x08, 49));
    return song;
}

XmSong songFlow()
{
    XmSong song = sineSong(16);
    song.channelCount = 2;
    song.orders = {0, 1, 2, 1};
    song.patterns = {makeXmPattern(16, 2), makeXmPattern(16, 2), makeXmPattern(16, 2)};
    for (int p = 0; p < 3; ++p)
        for (int row = 0; row < 16; row += 2)
            put(song, row, fx(0, 0, static_cast<uint8_t>(49 + p * 4 + row / 2)), p);
    put(song, 2, ext(ExtendedPatternLoop, 0), 0, 1);
    put(song, 5, ext(ExtendedPatternLoop, 2), 0, 1);
    put(song, 8, ext(ExtendedPatternDelay, 2), 0, 1);
    put(song, 12, fx(EffectPositionJump, 2), 0, 1);
    put(song, 6, fx(EffectPatternBreak, 0x04), 2, 1);
    put(song, 10, fx(EffectPositionJump, 1), 1, 0);
    put(song, 10, fx(EffectPatternBreak, 0x08), 1, 1);
    return song;
}

XmSong retriggers()
{
    XmSong song = sineSong(32);
    song.defaultSpeed = 8;
    put(song, 0, ext(ExtendedRetrigger, 3, 49));
    put(song, 1, ext(ExtendedRetrigger, 2));
    put(song, 4, fx(EffectMultiRetrigger, 0x82, 49));
    put(song, 5, fx(EffectMultiRetrigger, 0x00));
    put(song, 6, fx(EffectMultiRetrigger, 0xE3));
    put(song, 8, fx(EffectMultiRetrigger, 0x74, 49));
    put(song, 9, fx(EffectMultiRetrigger, 0x00));
    put(song, 12, ext(ExtendedNoteDelay, 4, 61));
    put(song, 14, ext(ExtendedNoteDelay, 7, 49));
    put(song, 16, ext(ExtendedNoteDelay, 9, 53));
    put(song, 18, fx(0, 0, 49));
    put(song, 20, ext(ExtendedNoteCut, 5, 56));
    put(song, 22, {61, 1, 0, EffectExtended, ExtendedNoteDelay << 4 | 2});
    put(song, 24, {49, 1, 0x20, EffectExtended, ExtendedNoteDelay << 4 | 3});
    return song;
}

XmSong portamentos()
{
    XmSong song = sineSong(32);
    put(song, 0, fx(0, 0, 49));
    put(song, 1, ext(ExtendedFinePortamentoUp, 4));
    put(song, 2, ext(ExtendedFinePortamentoUp, 0));
    put(song, 3, ext(ExtendedFinePortamentoDown, 8));
    put(song, 4, fx(EffectExtraFinePortamento, 0x1F));
    put(song, 5, fx(EffectExtraFinePortamento, 0x10));
    put(song, 6, fx(EffectExtraFinePortamento, 0x28));
    put(song, 8, ext(ExtendedGlissando, 1, 49));
    put(song, 9, fx(EffectTonePortamento, 0x08, 61));
    for (int row = 10; row < 14; ++row)
        put(song, row, fx(EffectTonePortamento, 0x00));
    put(song, 16, ext(ExtendedGlissando, 0, 49));
    put(song, 17, fx(EffectTonePortamento, 0x08, 61));
    for (int row = 18; row < 22; ++row)
        put(song, row, fx(EffectTonePortamento, 0x00));
    put(song, 24, ext(ExtendedFinetune, 0x4, 49));
    put(song, 26, ext(ExtendedFinetune, 0xF, 49));
    put(song, 28, fx(EffectSetVolume, 0x30, 49));
    put(song, 29, fx(EffectTonePortamentoVolumeSlide, 0x00, 49)); // 5 with a note: no new start
    return song;
}

XmSong instrumentFeatures()
{
    XmSong song = sineSong(40);
    XmInstrument& instrument = song.instruments[0];
    instrument.vibratoType = 0;
    instrument.vibratoSweep = 16;
    instrument.vibratoDepth = 15;
    instrument.vibratoRate = 8;
    instrument.panningEnvelope = {{{0, 0}, {24, 64}, {48, 32}}, -1, 0, 0, 0, 1};
    instrument.volumeEnvelope = {{{0, 64}, {40, 48}, {80, 16}, {200, 0}}, -1, 1, 0, 0, 1 | 2};
    instrument.fadeout = 0x400;
    put(song, 0, fx(0, 0, 49));
    put(song, 12, {97, 0, 0, 0, 0});
    put(song, 16, fx(0, 0, 49));
    put(song, 18, fx(EffectEnvelopePosition, 60));
    put(song, 24, fx(0, 0, 61));
    put(song, 30, fx(EffectKeyOff, 0));
    return song;
}

// An instrument without envelopes: a key-off, then a volume without a note.
XmSong keyOffWithoutEnvelope()
{
    XmSong song = sineSong(8);
    put(song, 0, fx(0, 0, 49));
    put(song, 2, {97, 0, 0, 0, 0});
    put(song, 4, {0, 0, 0x40, 0, 0});
    return song;
}

// Song flow cases, speed 3: every row plays its own note (C-5 + the row's index in the
// song: order x 8 + row), so the pitch tells which row plays.
XmSong flowSong(int orders)
{
    XmSong song = sineSong(8);
    song.defaultSpeed = 3;
    song.patterns.clear();
    song.orders.clear();
    for (int p = 0; p < orders; ++p) {
        song.orders.push_back(static_cast<uint8_t>(p));
        song.patterns.push_back(makeXmPattern(8, 1));
        for (int row = 0; row < 8; ++row)
            put(song, row, fx(0, 0, static_cast<uint8_t>(61 + p * 8 + row)), p);
    }
    return song;
}

// A position jump past the song's end.
XmSong flowJumpPastEnd()
{
    XmSong song = flowSong(2);
    song.patterns[0].at(2, 0).effect = EffectPositionJump;
    song.patterns[0].at(2, 0).param = 5;
    return song;
}

// A pattern loop that ends before the pattern does: where does the next pattern start?
XmSong flowLoopThenNextPattern()
{
    XmSong song = flowSong(2);
    song.patterns[0].at(2, 0).effect = EffectExtended;
    song.patterns[0].at(2, 0).param = ExtendedPatternLoop << 4;
    song.patterns[0].at(4, 0).effect = EffectExtended;
    song.patterns[0].at(4, 0).param = ExtendedPatternLoop << 4 | 1;
    return song;
}

// A pattern delay on a row with a fine volume slide in the volume column: is the slide
// repeated with the row? (volume 16, then 24, then 32 or 56)
XmSong flowDelayWithFineSlide()
{
    XmSong song = flowSong(1);
    song.patterns[0].at(1, 0) = {0, 0, 0x20, 0, 0};
    song.patterns[0].at(2, 0) = {0, 0, 0, EffectExtended, ExtendedPatternDelay << 4 | 3};
    song.patterns[0].at(3, 0) = {0, 0, 0, EffectExtended, ExtendedFineVolumeUp << 4 | 8};
    song.patterns[0].at(4, 0) = {0, 0, 0x90 | 8, EffectExtended, ExtendedPatternDelay << 4 | 3};
    return song;
}

struct Fixture {
    const char* name;
    std::function<XmSong()> make;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fixtures OUTPUT_DIR\n");
        return 2;
    }
    const Fixture fixtures[] = {
        {"amiga_table", amigaTable},
        {"speed_tempo", speedTempo},
        {"volume_slides", volumeSlides},
        {"tremolo_tremor", tremoloTremor},
        {"sample_offset", sampleOffset},
        {"song_flow", songFlow},
        {"retriggers", retriggers},
        {"portamentos", portamentos},
        {"instrument", instrumentFeatures},
        {"keyoff_no_envelope", keyOffWithoutEnvelope},
        {"flow_jump_past_end", flowJumpPastEnd},
        {"flow_loop_then_next_pattern", flowLoopThenNextPattern},
        {"flow_delay_with_fine_slide", flowDelayWithFineSlide},
    };
    for (const Fixture& fixture : fixtures) {
        const std::string path = std::string(argv[1]) + "/" + fixture.name + ".xm";
        if (!saveXm(fixture.make(), path.c_str())) {
            std::fprintf(stderr, "make_fixtures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
