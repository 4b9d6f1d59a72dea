// judge_course.cpp: rows, voices and ref, the judgements of the song's course.
#include <algorithm>
#include <cmath>

#include "tools/ft2_conformance/judgements.h"
#include "tools/ft2_conformance/text_format.h"

namespace ft2conformance {

namespace {

constexpr double audibleVolume = 8;
constexpr int heardTicksWanted = 10;
constexpr int neverTicksAllowed = 2;
constexpr size_t envelopeFrames = 2205;
constexpr double correlationWanted = 0.95;

int ticksSounding(const std::vector<TracedTick>& ticks, int instrument)
{
    // Counts ticks in which any voice plays the instrument at volume 8 or more; a tick with
    // several such voices counts once.
    return static_cast<int>(std::count_if(ticks.begin(), ticks.end(), [&](const TracedTick& tick) {
        return std::any_of(tick.voices.begin(), tick.voices.end(), [&](const TracedVoice& voice) {
            return voice.instrument == instrument && voice.volume >= audibleVolume;
        });
    }));
}

// Pearson's r, the shorter series taken as silent (0) past its end.
double correlation(std::vector<double> a, std::vector<double> b)
{
    // The series are copies, so padding the shorter one leaves the caller's data alone; fewer than
    // 2 values or a flat series gives 0. {1,2,3} against {2,4} pads to {2,4,0}: means 2 and 2,
    // product -2, squares 2 and 8, so r = -2 / 4 = -0.5.
    const size_t count = std::max(a.size(), b.size());
    if (count < 2)
        return 0;
    a.resize(count), b.resize(count);
    double meanA = 0, meanB = 0;
    for (size_t i = 0; i < count; ++i)
        meanA += a[i], meanB += b[i];
    meanA /= static_cast<double>(count), meanB /= static_cast<double>(count);
    double product = 0, squaresA = 0, squaresB = 0;
    for (size_t i = 0; i < count; ++i) {
        product += (a[i] - meanA) * (b[i] - meanB);
        squaresA += (a[i] - meanA) * (a[i] - meanA);
        squaresB += (b[i] - meanB) * (b[i] - meanB);
    }
    return squaresA > 0 && squaresB > 0 ? product / std::sqrt(squaresA * squaresB) : 0;
}

} // namespace

Verdict judgeRowNeverPlayed(const std::vector<TracedTick>& ticks, int order, int row)
{
    const auto reached = std::find_if(ticks.begin(), ticks.end(), [&](const TracedTick& tick) {
        return tick.order == order && tick.row == row;
    });
    if (reached != ticks.end())
        return {false, formatText("order %d row %d played, at tick %td of the trace", order, row,
                                  reached - ticks.begin())};
    // An empty trace fails even though the row is absent from it, so a render that traced nothing
    // cannot pass.
    return {!ticks.empty(),
            formatText("order %d row %d never played in %zu ticks", order, row, ticks.size())};
}

Verdict judgeVoices(const std::vector<TracedTick>& ticks, int heard, int never)
{
    const int heardTicks = ticksSounding(ticks, heard);
    // A never of 0 or below skips the second count.
    const int neverTicks = never > 0 ? ticksSounding(ticks, never) : 0;
    return {heardTicks >= heardTicksWanted && neverTicks <= neverTicksAllowed,
            formatText("instrument %d sounds %d ticks (at least %d), instrument %d %d (at most %d)", heard,
                       heardTicks, heardTicksWanted, never, neverTicks, neverTicksAllowed)};
}

std::vector<double> rmsEnvelope(const StereoSound& sound)
{
    std::vector<double> envelope;
    // Only whole blocks of envelopeFrames are measured and a partial block at the end is dropped,
    // so 5000 frames give 2 values.
    for (size_t first = 0; first + envelopeFrames <= sound.left.size(); first += envelopeFrames) {
        double sum = 0;
        for (size_t i = first; i < first + envelopeFrames; ++i) {
            // Both channels are averaged to mono before squaring.
            const double mono = (sound.left[i] + sound.right[i]) / 2.0;
            sum += mono * mono;
        }
        envelope.push_back(std::sqrt(sum / envelopeFrames));
    }
    return envelope;
}

Verdict judgeEnvelopeCorrelation(const StereoSound& sound, const std::vector<double>& referenceEnvelope)
{
    // The two envelopes may differ in length; correlation pads the shorter with zeros.
    const double r = correlation(rmsEnvelope(sound), referenceEnvelope);
    return {r >= correlationWanted,
            formatText("envelope correlates at r = %.3f (at least %.2f)", r, correlationWanted)};
}

} // namespace ft2conformance
