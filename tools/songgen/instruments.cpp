// instruments.cpp: wraps each synthesised sample in an instrument. Drums and the bell
// play their samples out; bass, pad and lead hold on a sustain point until key-off and
// then fade; the pluck decays by its envelope alone.
#include "tools/songgen/instruments.h"

#include "tools/songgen/sample_synth.h"

namespace songgen {

namespace {

XmEnvelope envelope(std::vector<XmEnvelopePoint> points, int sustainPoint)
{
    XmEnvelope result;
    result.points = std::move(points);
    result.type = 1;
    if (sustainPoint >= 0) {
        result.type |= 2;
        result.sustain = static_cast<uint8_t>(sustainPoint);
    }
    return result;
}

// Panning of each sample (0 left, 255 right): drums and bass in the middle, the hats and
// bells a little to the right, the crash and the arpeggio a little to the left.
XmSample panned(XmSample sample, uint8_t panning)
{
    sample.panning = panning;
    return sample;
}

XmInstrument instrument(const char* name, XmSample sample, XmEnvelope volumeEnvelope = {},
                        uint16_t fadeout = 0)
{
    XmInstrument result;
    result.name = name;
    result.samples.push_back(std::move(sample));
    result.volumeEnvelope = std::move(volumeEnvelope);
    result.fadeout = fadeout;
    return result;
}

} // namespace

std::vector<XmInstrument> makeInstruments()
{
    // Envelope ticks are 20 ms at the song's 125 BPM.
    return {
        instrument("kick", synthKick()),
        instrument("snare", panned(synthSnare(), 96)),
        instrument("closed hat", panned(synthClosedHat(), 156)),
        instrument("open hat", panned(synthOpenHat(), 156)),
        instrument("crash", panned(synthCrash(), 24)),
        // The bass plucks and dies out fast on key-off, leaving the kick room.
        instrument("bass", synthBass(), envelope({{0, 64}, {3, 50}, {14, 36}, {40, 30}}, 3), 12000),
        instrument("pad", synthPad(), envelope({{0, 0}, {10, 56}, {60, 46}}, 2), 500),
        instrument("lead", panned(synthLead(), 96), envelope({{0, 64}, {4, 48}, {30, 30}}, 2), 900),
        instrument("pluck", panned(synthPluck(), 64), envelope({{0, 64}, {3, 40}, {12, 16}, {32, 0}}, -1)),
        instrument("bell", panned(synthBell(), 196)),
    };
}

} // namespace songgen
