// conformance_run.cpp: renders a test module through xmrender and hands it to its judgement.
#include "tools/ft2_conformance/conformance_run.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/platform.h"
#include "tools/ft2_conformance/recording.h"
#include "tools/ft2_conformance/reference_envelope.h"
#include "tools/ft2_conformance/text_format.h"
#include "tools/ft2_conformance/trace_reader.h"
#include "tools/ft2_conformance/xm_reader.h"

namespace ft2conformance {

namespace {

// FT2's square-root pan law gives a hard-right voice sqrt(1/256) on the left against
// sqrt(255/256) on the right: the left holds the right times 1 / sqrt(255).
constexpr double hardRightLeak = 0.0626224291;

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Throws when the file cannot be opened; otherwise the whole file is returned.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const fs::path& path)
{
    const std::vector<uint8_t> bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// What one case works on: its module, the render's length and where its files go.
struct CaseFiles {
    // CaseFiles holds references to the case and the settings, so it lives only for the judge call
    // that runCase builds it for.
    const ConformanceCase& entry;
    const RunSettings& settings;
    fs::path module;
    double seconds; // 0: the song once, to where it comes back

    // Every work file of a case is named after the case, so each render overwrites the previous
    // one of the same kind, and two modules with the same file name in different subfolders share
    // these files.
    fs::path work(const std::string& suffix) const { return settings.workFolder / (entry.name + suffix); }

    // Runs xmrender on `song` with the output option and file given, under ft2.
    void render(const fs::path& song, const char* outputOption, const fs::path& output) const
    {
        // xmrender is argument 0; the song path is followed by the output option and its file.
        std::vector<std::string> arguments{settings.xmrender, song.string(), outputOption, output.string(),
                                           "--profile",       "ft2",         "--force"};
        // With seconds at 0 no length is passed and xmrender chooses it; otherwise 6.87 is passed
        // as "6.870".
        if (seconds > 0)
            arguments.insert(arguments.end(), {"--seconds", formatText("%.3f", seconds)});
        std::string errors;
        const int status = platformRunProcess(arguments, &errors);
        // A non-zero status throws with whatever platformRunProcess gathered in errors.
        if (status != 0)
            throw std::runtime_error(formatText("xmrender ended with status %d: ", status) + errors);
    }

    StereoSound renderSound(const fs::path& song) const
    {
        // The WAV goes to the work folder and is read straight back.
        render(song, "-o", work(".wav"));
        return readWavFile(work(".wav").string());
    }

    // Renders the module's bytes with the recordings' data silenced.
    StereoSound renderSilenced(const std::vector<uint8_t>& bytes,
                               const std::vector<Recording>& recordings) const
    {
        // The silenced copy is written to the work folder, so the test module itself is left
        // unchanged.
        const std::vector<uint8_t> silenced = silenceRecordings(bytes, recordings);
        std::ofstream out(work(".xm"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(silenced.data()),
                  static_cast<std::streamsize>(silenced.size()));
        out.close();
        // Checked after close so that a failed final flush is caught as well.
        if (!out)
            throw std::runtime_error("cannot write " + work(".xm").string());
        return renderSound(work(".xm"));
    }

    std::vector<TracedTick> renderTrace() const
    {
        // Traces are rendered from the module as it is, never from the silenced copy.
        render(module, "--trace", work(".trace"));
        return parseTrace(readText(work(".trace")));
    }
};

double requiredNumber(const ConformanceCase& entry, const std::string& key)
{
    // NaN stands for an absent option, since number() throws on any text that is not a number; an
    // option written as nan also parses to NaN and is treated as missing.
    const double value = entry.number(key, std::nan(""));
    if (std::isnan(value))
        throw std::runtime_error(entry.name + ": the " + entry.judgement + " judgement needs " + key + "=");
    return value;
}

std::pair<double, double> requiredRange(const ConformanceCase& entry, const std::string& key)
{
    const std::string text = entry.text(key);
    if (text.empty())
        throw std::runtime_error(entry.name + ": the " + entry.judgement + " judgement needs " + key + "=");
    // Only the first range is used: f=100-200:300-400 gives (100, 200).
    return parseRanges(text).front();
}

std::vector<float> withoutHardRightLeak(const StereoSound& sound)
{
    std::vector<float> left(sound.left.size());
    // Subtracts the pan law's share of the right from the left: a right sample of 1.0 with a left
    // of 0.0626224291 leaves 0.
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = static_cast<float>(sound.left[i] - hardRightLeak * sound.right[i]);
    return left;
}

// A side of the test and what it is held against.
struct SideAndReference {
    std::vector<float> heard;
    std::vector<float> reference;
    double rate;
};

// Against FT2's recordings where the module has them: the module is rendered with them
// silenced, so that neither they nor their leak is in the side judged, and judged as far as
// the recording goes: past its end it holds nothing of FT2's, only the end of the sample.
// Otherwise the test plays on both sides: the left (without the right's leak) against the
// right.
std::vector<SideAndReference> sidesAgainstReferences(const CaseFiles& files)
{
    const std::vector<uint8_t> bytes = readBytes(files.module);
    const XmModuleInfo module = readXmModule(bytes);
    // Recordings are looked for within the render's length in seconds.
    const std::vector<Recording> recordings = findRecordings(module, files.seconds);
    std::vector<SideAndReference> pairs;
    if (recordings.empty()) {
        const StereoSound sound = files.renderSound(files.module);
        // A single pair: the leak-free left is heard against the right as its reference.
        pairs.push_back({withoutHardRightLeak(sound), sound.right, sound.rate});
        return pairs;
    }
    const StereoSound sound = files.renderSilenced(bytes, recordings);
    for (const RecordedSide& side : recordedSides(recordings)) {
        // Each recorded side is judged on the channel it was recorded for.
        const std::vector<float>& heard = side.left ? sound.left : sound.right;
        // The heard side stops where either the render or the recording at the render's rate ends,
        // and the recording is played for that same number of frames.
        const size_t frames = std::min(heard.size(), recordedFrames(*side.recording, sound.rate));
        pairs.push_back(
            {std::vector<float>(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(frames)),
             playRecording(*side.recording, sound.rate, frames), sound.rate});
    }
    return pairs;
}

Verdict judgeLeftAndRight(const CaseFiles& files)
{
    // mad and far fall back on the defaults of SideLimits when they are absent.
    const SideLimits limits{files.entry.number("mad", SideLimits{}.meanDifference),
                            files.entry.number("far", SideLimits{}.farShare)};
    const std::vector<SideAndReference> pairs = sidesAgainstReferences(files);
    Verdict verdict{true, ""};
    for (const SideAndReference& pair : pairs) {
        const Verdict side = compareSides(pair.heard, pair.reference, pair.rate, limits);
        // The case passes only if every pair passes, and the details of all pairs are joined with
        // " | ".
        verdict.passed = verdict.passed && side.passed;
        verdict.detail += (verdict.detail.empty() ? "" : " | ") + side.detail;
    }
    return verdict;
}

Verdict judgeSilence(const CaseFiles& files)
{
    return judgeSilent(files.renderSound(files.module), requiredNumber(files.entry, "db"));
}

Verdict judgeBalance(const CaseFiles& files)
{
    const std::vector<uint8_t> bytes = readBytes(files.module);
    const XmModuleInfo module = readXmModule(bytes);
    // Unlike sidesAgainstReferences, this takes the stored recordings without limiting them to
    // seconds.
    const std::vector<Recording> recordings = findStoredRecordings(module);
    const std::vector<RecordedSide> sides = recordedSides(recordings);
    // Needs exactly two sides from two different recordings; sides[0] is used as the left
    // reference and sides[1] as the right.
    if (sides.size() != 2 || sides[0].recording == sides[1].recording)
        throw std::runtime_error(files.entry.name + ": panlaw needs FT2's recording of each side");
    const StereoSound sound = files.renderSilenced(bytes, recordings);
    StereoSound reference;
    reference.rate = sound.rate;
    // Both references are played at the render's rate for as many frames as the render's left
    // channel has.
    reference.left = playRecording(*sides[0].recording, sound.rate, sound.left.size());
    reference.right = playRecording(*sides[1].recording, sound.rate, sound.left.size());
    // rows is truncated to an integer, so rows=4.9 judges 4 rows.
    return judgePanLaw(sound, reference, static_cast<int>(requiredNumber(files.entry, "rows")),
                       requiredNumber(files.entry, "row"), requiredNumber(files.entry, "tol"));
}

Verdict judgeHardRight(const CaseFiles& files)
{
    return judgePanRight(files.renderSound(files.module), requiredNumber(files.entry, "max"));
}

Verdict judgeSteady(const CaseFiles& files)
{
    return judgeSteadyLevel(files.renderSound(files.module), requiredNumber(files.entry, "spread"));
}

Verdict judgePitchPerRow(const CaseFiles& files)
{
    // Only the first pair is judged, which is the only pair when the module has no recordings.
    const SideAndReference pair = sidesAgainstReferences(files).front();
    const auto [low, high] = requiredRange(files.entry, "f");
    return judgeRowPitch(pair.heard, pair.reference, pair.rate,
                         static_cast<int>(requiredNumber(files.entry, "rows")),
                         requiredNumber(files.entry, "row"), low, high, requiredNumber(files.entry, "tol"));
}

Verdict judgeVibrato(const CaseFiles& files)
{
    const SideAndReference pair = sidesAgainstReferences(files).front();
    const auto [low, high] = requiredRange(files.entry, "f");
    const std::string segments = files.entry.text("seg");
    if (segments.empty())
        throw std::runtime_error(files.entry.name + ": vibdepth needs seg=");
    // vibdepth passes every range of seg on, not just the first.
    return judgeVibratoDepth(pair.heard, pair.reference, pair.rate, parseRanges(segments), low, high,
                             requiredNumber(files.entry, "tol"));
}

Verdict judgeRows(const CaseFiles& files)
{
    const std::string never = files.entry.text("never");
    const size_t colon = never.find(':');
    if (colon == std::string::npos)
        throw std::runtime_error(files.entry.name + ": rows needs never=ORDER:ROW");
    // never=3:12 asks that order 3, row 12 never plays.
    return judgeRowNeverPlayed(files.renderTrace(), std::stoi(never.substr(0, colon)),
                               std::stoi(never.substr(colon + 1)));
}

Verdict judgeInstruments(const CaseFiles& files)
{
    // never defaults to 0, which judgeVoices takes as no second instrument to check.
    return judgeVoices(files.renderTrace(), static_cast<int>(requiredNumber(files.entry, "heard")),
                       static_cast<int>(files.entry.number("never", 0)));
}

Verdict judgeAgainstEnvelope(const CaseFiles& files, const std::vector<double>& envelope)
{
    return judgeEnvelopeCorrelation(files.renderSound(files.module), envelope);
}

struct Judgement {
    const char* name;
    Verdict (*judge)(const CaseFiles& files);
};

// runCase searches these in order; a judgement named neither here nor "ref" is an error.
constexpr Judgement judgements[] = {
    {"lr", judgeLeftAndRight},    {"silent", judgeSilence}, {"panlaw", judgeBalance},
    {"panright", judgeHardRight}, {"static", judgeSteady},  {"rowpitch", judgePitchPerRow},
    {"vibdepth", judgeVibrato},   {"rows", judgeRows},      {"voices", judgeInstruments},
};

} // namespace

Verdict runCase(const ConformanceCase& entry, const RunSettings& settings)
{
    const fs::path module = settings.folder / (entry.module + ".xm");
    // ref takes no seconds= option: it reads ref/<name>.env and renders without --seconds.
    if (entry.judgement == "ref") {
        const std::vector<double> envelope =
            parseReferenceEnvelope(readText(settings.folder / "ref" / (entry.name + ".env")));
        // The passing player rendered the song once, to its end, as xmrender does without a length.
        return judgeAgainstEnvelope(CaseFiles{entry, settings, module, 0}, envelope);
    }
    for (const Judgement& judgement : judgements)
        if (entry.judgement == judgement.name)
            return judgement.judge(CaseFiles{entry, settings, module, requiredNumber(entry, "seconds")});
    throw std::runtime_error(entry.name + ": no judgement called " + entry.judgement);
}

} // namespace ft2conformance
