// recording.cpp: finds, silences and plays FT2's recording in a test module.
#include "tools/ft2_conformance/recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ft2conformance {

namespace {

constexpr double c4Rate = 8363.0;
constexpr int c4Note = 49;
constexpr double shortestRecordingSeconds = 0.2;
constexpr double shortestRecordingShare = 0.25;

// The sample frame heard at whole position `index`, the loop followed; 0 past the end.
float frameAt(const XmSampleInfo& sample, int64_t index)
{
    const auto length = static_cast<int64_t>(sample.pcm.size());
    const int64_t loopEnd = std::min(sample.loopStart + sample.loopLength, length);
    const int64_t loopLength = loopEnd - sample.loopStart;
    if (sample.loop != SampleLoop::none && loopLength > 0 && index >= loopEnd) {
        const int64_t into =
            (index - sample.loopStart) % (sample.loop == SampleLoop::pingPong ? 2 * loopLength : loopLength);
        index = sample.loopStart + (into < loopLength ? into : 2 * loopLength - 1 - into);
    }
    return index >= 0 && index < length ? sample.pcm[static_cast<size_t>(index)] : 0.0f;
}

std::vector<Recording> longestOf(std::vector<Recording> recordings)
{
    size_t longest = 0;
    for (const Recording& recording : recordings)
        longest = std::max(longest, recording.sample->pcm.size());
    std::erase_if(recordings,
                  [&](const Recording& recording) { return recording.sample->pcm.size() < longest; });
    return recordings;
}

} // namespace

double noteRate(int note, const XmSampleInfo& sample)
{
    const double semitones = note - c4Note + sample.relativeNote + sample.finetune / 128.0;
    return c4Rate * std::pow(2.0, semitones / 12);
}

std::vector<Recording> findRecordings(const XmModuleInfo& module, double renderSeconds)
{
    std::vector<Recording> started;
    for (const XmCellInfo& cell : module.firstRow) {
        if (cell.note < 1 || cell.note > 96 || cell.instrument < 1 ||
            cell.instrument > static_cast<int>(module.instruments.size()))
            continue;
        const XmInstrumentInfo& instrument = module.instruments[static_cast<size_t>(cell.instrument - 1)];
        const size_t index = instrument.sampleForNote[static_cast<size_t>(cell.note - 1)];
        if (index >= instrument.samples.size())
            continue;
        const XmSampleInfo& sample = instrument.samples[index];
        const double rate = noteRate(cell.note, sample);
        const double seconds = sample.pcm.size() / rate;
        const bool again = std::any_of(started.begin(), started.end(), [&](const Recording& recording) {
            return recording.sample == &sample;
        });
        if (!again && seconds >= shortestRecordingSeconds &&
            seconds >= shortestRecordingShare * renderSeconds)
            started.push_back({&sample, rate});
    }
    return longestOf(std::move(started));
}

std::vector<Recording> findStoredRecordings(const XmModuleInfo& module)
{
    std::vector<Recording> samples;
    for (const XmInstrumentInfo& instrument : module.instruments)
        for (const XmSampleInfo& sample : instrument.samples)
            if (!sample.pcm.empty())
                samples.push_back({&sample, noteRate(c4Note, sample)});
    return longestOf(std::move(samples));
}

std::vector<RecordedSide> recordedSides(const std::vector<Recording>& recordings)
{
    constexpr int hardLeft = 64, hardRight = 192; // pannings nearer a side than the centre
    if (recordings.empty())
        return {};
    if (recordings.size() == 1) {
        const Recording& only = recordings.front();
        std::vector<RecordedSide> sides;
        if (only.sample->panning < hardRight)
            sides.push_back({false, &only});
        if (only.sample->panning > hardLeft)
            sides.push_back({true, &only});
        return sides;
    }
    const auto [leftmost, rightmost] =
        std::minmax_element(recordings.begin(), recordings.end(), [](const Recording& a, const Recording& b) {
            return a.sample->panning < b.sample->panning;
        });
    return {{true, &*leftmost}, {false, &*rightmost}};
}

std::vector<uint8_t> silenceRecordings(std::vector<uint8_t> bytes, const std::vector<Recording>& recordings)
{
    for (const Recording& recording : recordings) {
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(recording.sample->dataOffset);
        std::fill(first, first + static_cast<std::ptrdiff_t>(recording.sample->dataBytes), uint8_t{0});
    }
    return bytes;
}

size_t recordedFrames(const Recording& recording, double outputRate)
{
    const XmSampleInfo& sample = *recording.sample;
    if (sample.loop != SampleLoop::none && sample.loopLength > 0)
        return SIZE_MAX;
    return static_cast<size_t>(
        std::ceil(static_cast<double>(sample.pcm.size()) * outputRate / recording.rate));
}

std::vector<float> playRecording(const Recording& recording, double outputRate, size_t frames)
{
    std::vector<float> heard(frames);
    const double step = recording.rate / outputRate;
    for (size_t i = 0; i < frames; ++i) {
        const double position = i * step;
        const auto whole = static_cast<int64_t>(position);
        const auto fraction = static_cast<float>(position - whole);
        const float here = frameAt(*recording.sample, whole);
        heard[i] = here + (frameAt(*recording.sample, whole + 1) - here) * fraction;
    }
    return heard;
}

} // namespace ft2conformance
